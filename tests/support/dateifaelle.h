#pragma once
// Test support: the cases of writing a file, for every front that writes one.
// Each case makes its scene in an empty folder of its own and names the file
// to write; a front writes it, and the case says what must come of it: the
// file written, or a German message and nothing changed on disk. The
// expectations are what a careful system tool does (QSaveFile, GLib's file
// replacement): replace only a regular file, follow a link to its target,
// keep the mode, never touch a file that is not its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace zm::testing_support {

namespace fs = std::filesystem;

struct DateiFall {
    std::string name;
    // Makes the scene in the folder; returns the file name to write.
    std::function<std::string(const fs::path&)> bereite;
    // Empty: the file is written. Otherwise a part of the German message.
    std::string meldung;
    // What the written file must be beside the usual (the name as given).
    std::function<void(const fs::path& ordner)> pruefe = [](const fs::path&) {};
    bool nurRoot = false;
};

// Every entry below a folder, with what it is: a regular file's mode and
// bytes, a link's target, or its kind.
inline std::map<std::string, std::string> Bestand(const fs::path& ordner)
{
    std::map<std::string, std::string> b;
    for (const auto& e : fs::recursive_directory_iterator(ordner)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        std::string was = std::to_string(st.st_mode);
        if (S_ISREG(st.st_mode)) {
            std::ifstream f(e.path(), std::ios::binary);
            was += ":" + std::string(std::istreambuf_iterator<char>(f), {});
        } else if (S_ISLNK(st.st_mode))
            was += "->" + fs::read_symlink(e.path()).string();
        b[fs::relative(e.path(), ordner).string()] = was;
    }
    return b;
}

inline unsigned Modus(const fs::path& p)
{
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

inline unsigned Umask()
{
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

inline void Schreibe(const fs::path& p, const std::string& text, unsigned modus = 0644)
{
    std::ofstream(p, std::ios::binary) << text;
    fs::permissions(p, fs::perms(modus));
}

// A folder nobody may add a file to, root included: immutable where the file
// system has the flag, else without write permission (enough for others).
inline bool Unveraenderlich(const fs::path& ordner, bool an)
{
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = an ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

inline std::vector<DateiFall> DateiFaelle()
{
    return {
        {"NeuerName", [](const fs::path& o) { return (o / "neu.pdf").string(); }, "",
         [](const fs::path& o) { EXPECT_EQ(Modus(o / "neu.pdf"), 0666u & ~Umask()); }},
        {"RegulaereDatei",
         [](const fs::path& o) {
             Schreibe(o / "alt.pdf", "die frühere Datei");
             return (o / "alt.pdf").string();
         },
         "", [](const fs::path& o) { EXPECT_EQ(Modus(o / "alt.pdf"), 0644u); }},
        {"Modus0600BleibtGeschuetzt",
         [](const fs::path& o) {
             Schreibe(o / "geheim.pdf", "nur für mich", 0600);
             return (o / "geheim.pdf").string();
         },
         "", [](const fs::path& o) { EXPECT_EQ(Modus(o / "geheim.pdf"), 0600u); }},
        {"SymbolischeVerknuepfungErsetztIhrZiel",
         [](const fs::path& o) {
             fs::create_directory(o / "ablage");
             Schreibe(o / "ablage" / "ziel.pdf", "das Ziel", 0640);
             fs::create_symlink("ablage/ziel.pdf", o / "link.pdf");
             return (o / "link.pdf").string();
         },
         "",
         [](const fs::path& o) {
             EXPECT_TRUE(fs::is_symlink(o / "link.pdf"));
             EXPECT_EQ(fs::read_symlink(o / "link.pdf"), "ablage/ziel.pdf");
             EXPECT_EQ(Modus(o / "ablage" / "ziel.pdf"), 0640u);
         }},
        {"Ordner",
         [](const fs::path& o) {
             fs::create_directory(o / "ordner.pdf");
             return (o / "ordner.pdf").string();
         },
         "unter diesem Namen steht ein Ordner"},
        {"Fifo",
         [](const fs::path& o) {
             ::mkfifo((o / "fifo.pdf").c_str(), 0644);
             return (o / "fifo.pdf").string();
         },
         "keine gewöhnliche Datei"},
        // Made here: /dev is never touched.
        {"Geraet",
         [](const fs::path& o) {
             EXPECT_EQ(::mknod((o / "null.pdf").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
             return (o / "null.pdf").string();
         },
         "keine gewöhnliche Datei", [](const fs::path&) {}, true},
        {"SchreibgeschuetzterOrdner",
         [](const fs::path& o) {
             fs::create_directory(o / "fest");
             Schreibe(o / "fest" / "alt.pdf", "bleibt");
             if (!Unveraenderlich(o / "fest", true))
                 fs::permissions(o / "fest", fs::perms(0555));
             return (o / "fest" / "alt.pdf").string();
         },
         "schreibgeschützt"},
        {"FremdeDateiMitTemporaeremNamen",
         [](const fs::path& o) {
             Schreibe(o / "t.pdf.teil", "fremd");
             Schreibe(o / ".t.pdf~000000.teil", "auch fremd");
             return (o / "t.pdf").string();
         },
         ""},
        {"OrdnerFehlt", [](const fs::path& o) { return (o / "fehlt" / "t.pdf").string(); }, "gibt es nicht"},
        // Legal: the system takes names of up to 255 bytes.
        {"Name250Bytes", [](const fs::path& o) { return (o / (std::string(246, 'n') + ".pdf")).string(); }, ""},
        {"Name5000Bytes", [](const fs::path& o) { return (o / (std::string(4996, 'n') + ".pdf")).string(); },
         "der Name ist zu lang"},
    };
}

// Runs one case in `ordner` through `schreibe`, which writes the named file
// and returns the error message, or "" when it wrote. `istNeu` tells the new
// bytes from the scene's.
inline void PruefeDateiFall(const DateiFall& f, const fs::path& ordner,
                            const std::function<std::string(const std::string&)>& schreibe,
                            const std::function<bool(const std::string&)>& istNeu)
{
    SCOPED_TRACE(f.name);
    if (f.nurRoot && ::geteuid() != 0) {
        std::cout << "[ übersprungen ] " << f.name << ": nur als root\n";
        return;
    }
    fs::create_directories(ordner);
    const std::string datei = f.bereite(ordner);
    const auto vorher = Bestand(ordner);
    const std::string meldung = schreibe(datei);
    auto nachher = Bestand(ordner);
    if (f.meldung.empty()) {
        EXPECT_EQ(meldung, "");
        // The written file, where a link leads; everything else as it was.
        const fs::path geschrieben = fs::canonical(datei);
        std::ifstream in(geschrieben, std::ios::binary);
        EXPECT_TRUE(istNeu(std::string(std::istreambuf_iterator<char>(in), {})));
        const std::string name = fs::relative(geschrieben, ordner).string();
        EXPECT_TRUE(nachher.count(name));
        nachher.erase(name);
        auto ohne = vorher;
        ohne.erase(name);
        EXPECT_EQ(nachher, ohne);
        f.pruefe(ordner);
    } else {
        EXPECT_NE(meldung.find(f.meldung), std::string::npos) << meldung;
        EXPECT_NE(meldung.find("Die Datei „"), std::string::npos) << meldung;
        // A long name is quoted short.
        EXPECT_LT(meldung.size(), 400u) << meldung;
        EXPECT_EQ(nachher, vorher);
    }
    if (fs::exists(ordner / "fest"))
        Unveraenderlich(ordner / "fest", false);
    fs::remove_all(ordner);
}

} // namespace zm::testing_support
