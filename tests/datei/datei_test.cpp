// The one file writer of every front, on the file cases of
// support/dateifaelle.h and on what happens while it writes.
#include "datei/Datei.h"
#include "errors/errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#ifndef _WIN32
#include "support/dateifaelle.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

class Datei : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordner_ = fs::temp_directory_path() / ("mn-datei-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(ordner_);
    }
    void TearDown() override { fs::remove_all(ordner_); }

    std::string pfad(const std::string& name) const { return (ordner_ / name).string(); }
    std::size_t eintraege() const
    {
        return std::size_t(std::distance(fs::directory_iterator(ordner_), fs::directory_iterator()));
    }

public:
    static std::string lies(const std::string& datei)
    {
        std::ifstream f(datei, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

protected:
    fs::path ordner_;
};

// Writes "neu" in two pieces; returns the message of a refusal, or "".
std::string schreibeNeu(const std::string& datei)
{
    try {
        zm::SpeichereDatei(datei, [](const zm::Schreibe& schreibe) {
            schreibe("ne");
            schreibe("u\n");
            return true;
        });
    } catch (const zm::FileError& e) {
        return e.what();
    }
    return "";
}

TEST_F(Datei, CancelledOrFailedWriteLeavesTheEarlierFileAndNoOther)
{
    const std::string datei = pfad("t.csv");
    {
        std::ofstream(datei) << "alt";
    }
    EXPECT_FALSE(zm::SpeichereDatei(datei, [](const zm::Schreibe& schreibe) {
        schreibe("halb");
        return false;
    }));
    EXPECT_THROW(zm::SpeichereDatei(datei,
                                    [](const zm::Schreibe& schreibe) -> bool {
                                        schreibe("halb");
                                        throw std::runtime_error("Drucker weg");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(lies(datei), "alt");
    EXPECT_EQ(eintraege(), 1u);
}

TEST_F(Datei, TheEmptyNameIsRefused)
{
    EXPECT_EQ(schreibeNeu(""), "Es ist kein Dateiname angegeben.");
    EXPECT_EQ(eintraege(), 0u);
}

#ifndef _WIN32

TEST(SpeichereDatei, ExistingFileInAReadOnlyFolderStaysAsItWas)
{
    // /proc takes no new files, not even from root: no temporary file can
    // start beside the old one, and nothing is written.
    const std::string vorher = Datei::lies("/proc/version");
    ASSERT_FALSE(vorher.empty());
    EXPECT_EQ(schreibeNeu("/proc/version"), "Die Datei „/proc/version“ kann nicht geschrieben werden: der Ordner "
                                            "ist schreibgeschützt oder die Datei gesperrt.");
    EXPECT_EQ(Datei::lies("/proc/version"), vorher);
}

TEST_F(Datei, EveryFileCase)
{
    for (const auto& f : zm::testing_support::DateiFaelle())
        zm::testing_support::PruefeDateiFall(f, ordner_ / f.name, schreibeNeu,
                                             [](const std::string& b) { return b == "neu\n"; });
}

TEST_F(Datei, AFullDiskNamesTheReasonAndKeepsTheEarlierFile)
{
    const std::string datei = pfad("t.csv");
    {
        std::ofstream(datei) << "alt";
    }
    // In a child: the limit on file sizes stands in for a full disk.
    const pid_t kind = fork();
    if (kind == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit grenze{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &grenze);
        try {
            zm::SpeichereDatei(datei, [](const zm::Schreibe& schreibe) {
                schreibe(std::string(8192, 'x'));
                return true;
            });
        } catch (const zm::FileError& e) {
            _exit(std::string(e.what())
                          == "Die Datei „" + datei
                                 + "“ konnte nicht vollständig geschrieben werden: die Datei wird "
                                   "zu groß. Eine frühere Datei dieses Namens ist unverändert."
                      ? 0
                      : 2);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(lies(datei), "alt");
    EXPECT_EQ(eintraege(), 1u);
}

// SIGTERM, SIGINT and SIGHUP while a file is written: the temporary file goes,
// the earlier file stays, and the program ends by that signal.
TEST_F(Datei, ASignalDuringTheWriteRemovesTheTemporaryFile)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const std::string datei = pfad("t.pdf");
        {
            std::ofstream(datei) << "alt";
        }
        int bereit[2];
        ASSERT_EQ(pipe(bereit), 0);
        const pid_t kind = fork();
        if (kind == 0) {
            zm::RaeumeBeiSignalAuf();
            zm::SpeichereDatei(datei, [&](const zm::Schreibe& schreibe) {
                schreibe("halb");
                (void)!write(bereit[1], "x", 1);
                for (;;)
                    pause();
                return true;
            });
            _exit(1);
        }
        close(bereit[1]);
        char c;
        ASSERT_EQ(read(bereit[0], &c, 1), 1);
        close(bereit[0]);
        EXPECT_EQ(eintraege(), 2u); // the file and its temporary beside it
        kill(kind, signal);
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(lies(datei), "alt");
        EXPECT_EQ(eintraege(), 1u);
    }
}

#endif

} // namespace
