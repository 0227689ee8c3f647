#pragma once
// Writing a file the way system tools do: a file of the name is replaced only
// by a complete new one, and nothing is replaced or widened that was not ours.
// Every front writes its files here.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace zm {

// Hands the next piece of a file's bytes on.
using Schreibe = std::function<void(std::string_view)>;

// Writes the file `datei` (a UTF-8 name) with what `inhalt` hands to its
// argument, through a temporary file created exclusively beside it and renamed
// over it only when complete:
// - a symbolic link is followed, and the file it points to is replaced;
// - a directory, device, FIFO or socket, and the empty name, are refused;
// - an existing file keeps its permission bits (and its owner and group where
//   the process may set them); a new one gets its mode from the umask.
// Returns false when `inhalt` returns false (cancelled): nothing changes on
// disk. Raises FileError with a German message naming the file when it cannot
// be written; whatever `inhalt` raises passes on, and nothing changes then.
bool SpeichereDatei(const std::string& datei, const std::function<bool(const Schreibe&)>& inhalt);

// A file read piece by piece, so that its size does not matter: a UTF-8 name,
// "-" for standard input. Raises ReadError, in German, when it cannot be
// opened or read.
class Lesedatei {
public:
    explicit Lesedatei(const std::string& datei);
    ~Lesedatei();
    Lesedatei(const Lesedatei&) = delete;
    Lesedatei& operator=(const Lesedatei&) = delete;

    // The next piece; empty at the end.
    std::string_view Stueck();

private:
    std::string name_;
    std::FILE* f_ = nullptr;
    std::string puffer_;
};

// Lets SIGINT, SIGTERM and SIGHUP remove the temporary file of a save under
// way before the program ends as the signal would. A signal the process
// ignores stays ignored. Each front calls this once at start.
void RaeumeBeiSignalAuf();

} // namespace zm
