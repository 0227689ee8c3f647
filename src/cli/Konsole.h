#pragma once
// The command line and the standard streams in UTF-8 on every system.
//
// On Windows, main()'s arguments come in the ANSI code page ("TVöD" would
// not arrive as the text the core compares with), stdout and stderr turn "\n"
// into "\r\n", and the console shows bytes in its own code page. Konsole
// takes the arguments from the wide command line as UTF-8, writes both
// streams byte for byte and switches the console to UTF-8 while the program
// runs. Elsewhere it passes argv through unchanged.

#include <string>
#include <vector>

namespace zm::cli {

class Konsole {
public:
    Konsole(int argc, char** argv);
    ~Konsole();
    Konsole(const Konsole&) = delete;
    Konsole& operator=(const Konsole&) = delete;

    int argc() const noexcept { return static_cast<int>(zeiger_.size()) - 1; }
    const char* const* argv() const noexcept { return zeiger_.data(); }

private:
    std::vector<std::string> argumente_;
    std::vector<const char*> zeiger_; // ends with nullptr, as argv does
    unsigned vorherigeCodeseite_ = 0; // the console's output code page before, 0: unchanged
};

} // namespace zm::cli
