#pragma once
// Other programs (pdftotext, the CLI, the window itself) started from the
// widget tests. They go through posix_spawn, not QProcess: under qemu-user
// QProcess's clone with a pidfd is refused, and an arm64 program of ours
// needs the tests' emulator in front of it.

#include "support/prozess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace zm::testing_support {

struct QtLauf {
    int code = -1;
    QByteArray aus, fehler;
};

// Runs `programm` (searched in PATH unless it names a path) with `argumente`;
// `eigenes` puts the tests' emulator (MN_STARTER) in front, for our programs.
inline QtLauf fuehreAus(const QString& programm, const QStringList& argumente, bool eigenes = false,
                        char** umgebung = environ)
{
    std::vector<std::string> befehl;
#ifdef MN_STARTER
    if (eigenes)
        befehl = woerter(MN_STARTER);
#else
    (void)eigenes;
#endif
    befehl.push_back(programm.toStdString());
    for (const QString& a : argumente)
        befehl.push_back(a.toStdString());
    const Lauf l = starteProgramm(std::move(befehl), -1, umgebung);
    return {l.status, QByteArray::fromStdString(l.out), QByteArray::fromStdString(l.err)};
}

} // namespace zm::testing_support
