#include "app/Datei.h"

#include "errors/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace zm {

namespace {

std::string name(const QString& datei) { return QDir::toNativeSeparators(datei).toStdString(); }

[[noreturn]] void nichtAngelegt(const QString& datei)
{
    const QFileInfo info(datei);
    const QFileInfo ordner(info.absolutePath());
    std::string grund;
    if (info.isDir())
        grund = "unter diesem Namen steht ein Ordner";
    else if (!ordner.exists())
        grund = "den Ordner „" + name(info.absolutePath()) + "“ gibt es nicht";
    else if (!ordner.isDir())
        grund = "„" + name(info.absolutePath()) + "“ ist kein Ordner";
    else
        grund = "der Ordner ist schreibgeschützt oder die Datei gesperrt";
    throw Error("Die Datei „" + name(datei) + "“ kann nicht geschrieben werden: " + grund + ".");
}

[[noreturn]] void nichtVollstaendig(const QString& datei)
{
    throw Error("Die Datei „" + name(datei)
                + "“ konnte nicht vollständig geschrieben werden (ist der Datenträger voll?). "
                  "Eine frühere Datei dieses Namens ist unverändert.");
}

} // namespace

bool SpeichereDatei(const QString& datei, const std::function<bool(QSaveFile&)>& schreibe)
{
    QSaveFile datei_(datei);
    if (!datei_.open(QIODevice::WriteOnly))
        nichtAngelegt(datei);
    // Without commit() the destructor removes what was written so far.
    if (!schreibe(datei_)) {
        datei_.cancelWriting();
        return false;
    }
    if (datei_.error() != QFileDevice::NoError || !datei_.commit())
        nichtVollstaendig(datei);
    return true;
}

} // namespace zm
