#include "datei/Datei.h"

#include "errors/errors.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>

#include <fcntl.h>
#ifndef _WIN32
#include <pthread.h>
#endif
#include <sys/stat.h>
#include <sys/types.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zm {

namespace {

using Grund = FileError::Grund;

// The temporary files of saves under way, for the signal handler: fixed
// buffers, since it may neither allocate nor lock.
constexpr std::size_t kPlaetze = 8;
constexpr std::size_t kPfadLaenge = 4096;
struct Platz {
    enum Zustand : int { Frei, Reserviert, Bereit };
    std::atomic<int> zustand{Frei}; // the handler removes only what is Bereit
    char pfad[kPfadLaenge];
};
std::array<Platz, kPlaetze> gTemporaer;

// The bytes of the longest name a folder takes, where the system cannot say.
constexpr long kNameMax = 255;
// "." before, "~" and six random characters and ".teil" after the target's name.
constexpr std::size_t kZusatz = 13;
constexpr int kVersuche = 100;

#ifdef _WIN32
std::wstring Breit(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring w(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), w.data(), n);
    return w;
}
using Stat = struct _stat64;
int StatVon(const std::string& p, Stat& st) { return _wstat64(Breit(p).c_str(), &st); }
int Entferne(const char* p) { return _wunlink(Breit(p).c_str()); }
bool IstLink(const Stat&) { return false; }
bool IstOrdner(const Stat& st) { return (st.st_mode & _S_IFMT) == _S_IFDIR; }
bool IstRegulaer(const Stat& st) { return (st.st_mode & _S_IFMT) == _S_IFREG; }
long NameMax(const std::string&) { return kNameMax; }
#else
using Stat = struct stat;
int StatVon(const std::string& p, Stat& st) { return ::lstat(p.c_str(), &st); }
int Entferne(const char* p) { return ::unlink(p); }
bool IstLink(const Stat& st) { return S_ISLNK(st.st_mode); }
bool IstOrdner(const Stat& st) { return S_ISDIR(st.st_mode); }
bool IstRegulaer(const Stat& st) { return S_ISREG(st.st_mode); }
long NameMax(const std::string& ordner)
{
    const long n = ::pathconf(ordner.c_str(), _PC_NAME_MAX);
    return n > 0 ? n : kNameMax;
}
#endif

bool Trenner(char c)
{
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

// The folder of `pfad` and the name in it.
std::pair<std::string, std::string> Teile(const std::string& pfad)
{
    std::size_t i = pfad.size();
    while (i > 0 && !Trenner(pfad[i - 1]))
        --i;
    if (i == 0)
        return {".", pfad};
    return {pfad.substr(0, i == 1 ? 1 : i - 1), pfad.substr(i)};
}

// The file a save replaces: `datei` itself or, through symbolic links, the
// file they point to. Refuses what is no regular file.
struct Ziel {
    std::string pfad;
    bool gibtEs = false;
    Stat st{};
};

// Why `pfad` in its folder cannot be made: the folder first, since a missing
// one and a read-only one may both say ENOENT (/proc does).
[[noreturn]] void Verweigert(const std::string& datei, const std::string& pfad, int errnum)
{
    const std::string ordner = Teile(pfad).first;
    Stat st{};
    if (errnum == ENOENT || errnum == ENOTDIR) {
        if (StatVon(ordner, st) != 0 && (errno == ENOENT || errno == ENOTDIR))
            throw FileError(datei, Grund::OrdnerFehlt, ordner);
        if (!IstOrdner(st) && !IstLink(st))
            throw FileError(datei, Grund::KeinOrdner, ordner);
    }
    switch (errnum) {
    case EISDIR: throw FileError(datei, Grund::IstOrdner);
    case ENOENT:
    case EACCES:
    case EPERM: throw FileError(datei, Grund::Gesperrt);
    default: throw FileError(datei, Grund::System, {}, errnum);
    }
}

Ziel FindeZiel(const std::string& datei)
{
    if (datei.empty())
        throw FileError(datei, Grund::KeinName);
    Ziel z{datei};
    for (int verweise = 0;; ++verweise) {
        if (StatVon(z.pfad, z.st) != 0) {
            if (errno == ENOENT)
                return z;
            Verweigert(datei, z.pfad, errno);
        }
        if (!IstLink(z.st))
            break;
#ifndef _WIN32
        // As the system resolves a path: at most 40 links one after another.
        if (verweise == 40)
            throw FileError(datei, Grund::System, {}, ELOOP);
        std::string ziel(std::size_t(z.st.st_size > 0 ? z.st.st_size : kPfadLaenge) + 1, '\0');
        const ssize_t n = ::readlink(z.pfad.c_str(), ziel.data(), ziel.size());
        if (n < 0)
            Verweigert(datei, z.pfad, errno);
        ziel.resize(std::size_t(n));
        z.pfad = ziel.front() == '/' ? ziel : Teile(z.pfad).first + "/" + ziel;
#endif
    }
    if (IstOrdner(z.st))
        throw FileError(datei, Grund::IstOrdner);
    if (!IstRegulaer(z.st))
        throw FileError(datei, Grund::KeineDatei);
    z.gibtEs = true;
    return z;
}

// At most `bytes` bytes of `name`, not cutting a UTF-8 character.
std::string Vorne(const std::string& name, std::size_t bytes)
{
    if (name.size() <= bytes)
        return name;
    while (bytes > 0 && (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80)
        --bytes;
    return name.substr(0, bytes);
}

// Holds SIGINT, SIGTERM and SIGHUP back while it lives; they arrive after.
class SignaleAufgeschoben {
public:
#ifdef _WIN32
    SignaleAufgeschoben() = default;
#else
    SignaleAufgeschoben()
    {
        sigset_t diese;
        sigemptyset(&diese);
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&diese, s);
        pthread_sigmask(SIG_BLOCK, &diese, &vorher_);
    }
    ~SignaleAufgeschoben() { pthread_sigmask(SIG_SETMASK, &vorher_, nullptr); }

private:
    sigset_t vorher_;
#endif
};

// The temporary file: created exclusively, so it never is a file that was
// there before, and known to the signal handler from its creation on.
class Temporaer {
public:
    Temporaer(const std::string& datei, const Ziel& ziel)
    {
        const auto [ordner, name] = Teile(ziel.pfad);
        const long nameMax = NameMax(ordner);
        const std::size_t platz = nameMax > long(kZusatz) ? std::size_t(nameMax) - kZusatz : 1;
        const std::string davor = ordner == "." && !Trenner(ziel.pfad.front()) ? ""
                                  : Trenner(ordner.back())                     ? ordner
                                                                               : ordner + "/";
        const std::string vorne = davor + "." + Vorne(name, platz) + "~";
        static constexpr char kZeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        // From its creation to its registration no signal may end the
        // program, or the file would be left behind.
        [[maybe_unused]] const SignaleAufgeschoben aufgeschoben;
        std::random_device quelle;
        std::uniform_int_distribution<int> zeichen(0, int(sizeof kZeichen) - 2);
        for (int versuch = 0; versuch < kVersuche; ++versuch) {
            pfad_ = vorne;
            for (int i = 0; i < 6; ++i)
                pfad_ += kZeichen[zeichen(quelle)];
            pfad_ += ".teil";
            if (pfad_.size() >= kPfadLaenge)
                throw FileError(datei, Grund::System, {}, ENAMETOOLONG);
#ifdef _WIN32
            fd_ = _wopen(Breit(pfad_).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
            // 0666 so that the umask gives a new file its mode.
            fd_ = ::open(pfad_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
            if (fd_ >= 0)
                break;
            if (errno != EEXIST)
                Verweigert(datei, ziel.pfad, errno);
        }
        if (fd_ < 0)
            throw FileError(datei, Grund::System, {}, EEXIST);
        for (Platz& p : gTemporaer) {
            int frei = Platz::Frei;
            if (!p.zustand.compare_exchange_strong(frei, Platz::Reserviert))
                continue;
            std::memcpy(p.pfad, pfad_.c_str(), pfad_.size() + 1);
            p.zustand.store(Platz::Bereit);
            platz_ = &p;
            break;
        }
#ifndef _WIN32
        Stat st{};
        if (::fstat(fd_, &st) == 0)
            neuerModus_ = st.st_mode & 07777;
        // Nobody else reads it while it is written.
        ::fchmod(fd_, 0600);
#endif
    }
    Temporaer(const Temporaer&) = delete;
    Temporaer& operator=(const Temporaer&) = delete;
    ~Temporaer()
    {
        if (fd_ >= 0)
            Schliesse();
        if (!fertig_)
            Entferne(pfad_.c_str());
        Vergiss();
    }

    int fd() const { return fd_; }
    int Schliesse()
    {
#ifdef _WIN32
        const int r = _close(fd_);
#else
        const int r = ::close(fd_);
#endif
        fd_ = -1;
        return r;
    }

    // The mode of a new file, as the umask makes it.
    unsigned neuerModus() const { return neuerModus_; }
    const std::string& pfad() const { return pfad_; }
    void Fertig()
    {
        fertig_ = true;
        Vergiss();
    }

private:
    void Vergiss()
    {
        if (platz_ != nullptr)
            platz_->zustand.store(Platz::Frei);
        platz_ = nullptr;
    }

    std::string pfad_;
    int fd_ = -1;
    unsigned neuerModus_ = 0644;
    Platz* platz_ = nullptr;
    bool fertig_ = false;
};

// A write that did not go through whole: the file would be incomplete.
struct Abgebrochen {
    int errnum;
};

void SchreibeGanz(int fd, std::string_view daten)
{
    while (!daten.empty()) {
#ifdef _WIN32
        const int n = _write(fd, daten.data(), unsigned(std::min<std::size_t>(daten.size(), 1u << 30)));
#else
        const ssize_t n = ::write(fd, daten.data(), daten.size());
#endif
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw Abgebrochen{n < 0 ? errno : ENOSPC};
        daten.remove_prefix(std::size_t(n));
    }
}

// Makes the written file what the target was, or what a new file would be,
// and puts it on disk before it takes the name.
void Abschliessen(Temporaer& t, const Ziel& ziel)
{
#ifdef _WIN32
    if (_commit(t.fd()) != 0)
        throw Abgebrochen{errno};
    (void)ziel;
#else
    if (ziel.gibtEs) {
        // Only root may give a file away; everybody else keeps their own.
        if (ziel.st.st_uid != ::geteuid() || ziel.st.st_gid != ::getegid())
            if (::fchown(t.fd(), ziel.st.st_uid, ziel.st.st_gid) != 0) {}
        // After chown, which clears the set-id bits.
        ::fchmod(t.fd(), ziel.st.st_mode & 07777);
    } else
        ::fchmod(t.fd(), t.neuerModus());
    if (::fsync(t.fd()) != 0 && errno != EINVAL)
        throw Abgebrochen{errno};
#endif
    if (t.Schliesse() != 0)
        throw Abgebrochen{errno};
#ifdef _WIN32
    if (!MoveFileExW(Breit(t.pfad()).c_str(), Breit(ziel.pfad).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw Abgebrochen{EACCES};
#else
    if (::rename(t.pfad().c_str(), ziel.pfad.c_str()) != 0)
        throw Abgebrochen{errno};
#endif
    t.Fertig();
}

extern "C" void RaeumeAuf(int signal)
{
    for (Platz& p : gTemporaer)
        if (p.zustand.load() == Platz::Bereit)
            Entferne(p.pfad);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

bool SpeichereDatei(const std::string& datei, const std::function<bool(const Schreibe&)>& inhalt)
{
    const Ziel ziel = FindeZiel(datei);
    Temporaer t(datei, ziel);
    try {
        if (!inhalt([&t](std::string_view daten) { SchreibeGanz(t.fd(), daten); }))
            return false;
        Abschliessen(t, ziel);
    } catch (const Abgebrochen& a) {
        throw FileError(datei, Grund::Unvollstaendig, {}, a.errnum);
    }
    return true;
}

Lesedatei::Lesedatei(const std::string& datei) : name_(datei), puffer_(std::size_t(1) << 16, '\0')
{
    if (datei == "-") {
        f_ = stdin;
#ifdef _WIN32
        _setmode(_fileno(stdin), _O_BINARY);
#endif
        return;
    }
    if (datei.empty())
        throw ReadError(datei, ENOENT);
#ifdef _WIN32
    f_ = _wfopen(Breit(datei).c_str(), L"rb");
#else
    f_ = std::fopen(datei.c_str(), "rb");
#endif
    if (!f_)
        throw ReadError(datei, errno);
}

Lesedatei::~Lesedatei()
{
    if (f_ && f_ != stdin)
        std::fclose(f_);
}

std::string_view Lesedatei::Stueck()
{
    errno = 0;
    const std::size_t n = std::fread(puffer_.data(), 1, puffer_.size(), f_);
    if (n == 0 && std::ferror(f_))
        throw ReadError(name_, errno != 0 ? errno : EIO);
    return std::string_view(puffer_.data(), n);
}

void RaeumeBeiSignalAuf()
{
    static const bool einmal = [] {
#ifdef _WIN32
        for (int s : {SIGINT, SIGTERM})
            std::signal(s, RaeumeAuf);
#else
        for (int s : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction alt {};
            if (::sigaction(s, nullptr, &alt) == 0 && alt.sa_handler == SIG_IGN)
                continue;
            struct sigaction neu {};
            neu.sa_handler = RaeumeAuf;
            sigemptyset(&neu.sa_mask);
            ::sigaction(s, &neu, nullptr);
        }
#endif
        return true;
    }();
    (void)einmal;
}

} // namespace zm
