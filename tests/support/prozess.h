#pragma once
// Test support: runs a program as a user would, with its output and errors in
// files, and returns its exit status and both texts byte for byte.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace zm::testing_support {

struct Lauf {
    int status = -1;
    std::string out, err;
};

// The words of a command written with blanks between them.
inline std::vector<std::string> woerter(const std::string& text)
{
    std::vector<std::string> w;
    std::istringstream s(text);
    for (std::string wort; s >> wort;)
        w.push_back(wort);
    return w;
}

// A file's bytes; empty when it cannot be read.
inline std::string liesDatei(const std::filesystem::path& pfad)
{
    std::ifstream f(pfad, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

#ifdef _WIN32

inline std::wstring breit(const std::string& s)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

// One argument of a command line, quoted so that the program's start-up code
// (CommandLineToArgvW rules) gets it back unchanged.
inline std::wstring zitiert(const std::wstring& a)
{
    if (!a.empty() && a.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return a;
    std::wstring z = L"\"";
    for (auto it = a.begin();; ++it) {
        std::size_t schraeg = 0;
        while (it != a.end() && *it == L'\\') {
            ++it;
            ++schraeg;
        }
        if (it == a.end()) {
            z.append(schraeg * 2, L'\\');
            break;
        }
        z.append(*it == L'"' ? schraeg * 2 + 1 : schraeg, L'\\');
        z.push_back(*it);
    }
    z.push_back(L'"');
    return z;
}

// A path relative to the folder of the running test program.
inline std::filesystem::path nebenDemTest(const std::string& relativ)
{
    std::wstring eigen(32768, L'\0');
    eigen.resize(GetModuleFileNameW(nullptr, eigen.data(), static_cast<DWORD>(eigen.size())));
    return (std::filesystem::path(eigen).parent_path() / breit(relativ)).lexically_normal();
}

// Starts befehl[0] (a path) with the wide command line a console would pass.
inline Lauf starteProgramm(const std::vector<std::string>& befehl)
{
    std::wstring zeile;
    for (const auto& a : befehl)
        zeile += (zeile.empty() ? L"" : L" ") + zitiert(breit(a));

    wchar_t ordner[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, ordner);
    wchar_t outName[MAX_PATH], errName[MAX_PATH];
    GetTempFileNameW(ordner, L"mno", 0, outName);
    GetTempFileNameW(ordner, L"mne", 0, errName);
    SECURITY_ATTRIBUTES erben{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out = CreateFileW(outName, GENERIC_WRITE, FILE_SHARE_READ, &erben, CREATE_ALWAYS, 0, nullptr);
    HANDLE err = CreateFileW(errName, GENERIC_WRITE, FILE_SHARE_READ, &erben, CREATE_ALWAYS, 0, nullptr);

    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    Lauf l;
    const std::wstring programm = breit(befehl.at(0));
    if (CreateProcessW(programm.c_str(), zeile.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        WaitForSingleObject(pi.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        l.status = static_cast<int>(code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    CloseHandle(out);
    CloseHandle(err);
    l.out = liesDatei(outName);
    l.err = liesDatei(errName);
    DeleteFileW(outName);
    DeleteFileW(errName);
    return l;
}

#else

// Starts befehl[0] (searched in PATH unless it names a path) with the arguments after it;
// `stdoutFd` replaces its output file (`out` stays empty then).
inline Lauf starteProgramm(std::vector<std::string> befehl, int stdoutFd = -1, char** umgebung = environ)
{
    char outName[] = "/tmp/mn-test-outXXXXXX";
    char errName[] = "/tmp/mn-test-errXXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, stdoutFd >= 0 ? stdoutFd : outFd, 1);
    posix_spawn_file_actions_adddup2(&fa, errFd, 2);
    std::vector<char*> argv;
    for (auto& a : befehl)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Lauf l;
    if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), umgebung) == 0) {
        int st = 0;
        waitpid(pid, &st, 0);
        l.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    posix_spawn_file_actions_destroy(&fa);
    close(outFd);
    close(errFd);
    l.out = liesDatei(outName);
    l.err = liesDatei(errName);
    std::remove(outName);
    std::remove(errName);
    return l;
}

#endif

} // namespace zm::testing_support
