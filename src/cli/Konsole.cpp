#include "cli/Konsole.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdio>

namespace zm::cli {

#ifdef _WIN32

namespace {

std::string utf8(const wchar_t* w)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string s(static_cast<std::size_t>(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
    return s;
}

} // namespace

Konsole::Konsole(int argc, char** argv)
{
    int n = 0;
    if (wchar_t** w = CommandLineToArgvW(GetCommandLineW(), &n)) {
        for (int i = 0; i < n; ++i)
            argumente_.push_back(utf8(w[i]));
        LocalFree(w);
    } else {
        argumente_.assign(argv, argv + argc);
    }
    for (const auto& a : argumente_)
        zeiger_.push_back(a.c_str());
    zeiger_.push_back(nullptr);

    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const UINT seite = GetConsoleOutputCP(); // 0 without a console
    if (seite != 0 && seite != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        vorherigeCodeseite_ = seite;
}

Konsole::~Konsole()
{
    if (vorherigeCodeseite_ != 0) {
        std::fflush(stdout);
        std::fflush(stderr);
        SetConsoleOutputCP(vorherigeCodeseite_);
    }
}

#else

Konsole::Konsole(int argc, char** argv)
{
    zeiger_.assign(argv, argv + argc);
    zeiger_.push_back(nullptr);
}

Konsole::~Konsole() = default;

#endif

} // namespace zm::cli
