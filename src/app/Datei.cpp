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
    using Grund = FileError::Grund;
    if (info.isDir())
        throw FileError(name(datei), Grund::IstOrdner);
    if (!ordner.exists())
        throw FileError(name(datei), Grund::OrdnerFehlt, name(info.absolutePath()));
    if (!ordner.isDir())
        throw FileError(name(datei), Grund::KeinOrdner, name(info.absolutePath()));
    throw FileError(name(datei), Grund::Gesperrt);
}

[[noreturn]] void nichtVollstaendig(const QString& datei)
{
    throw FileError(name(datei), FileError::Grund::Unvollstaendig);
}

// Passes every write on to the file and remembers one that fell short.
class Vollstaendig : public QIODevice {
public:
    explicit Vollstaendig(QSaveFile& ziel) : ziel_(ziel) { open(QIODevice::WriteOnly); }
    bool fehler() const { return fehler_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 laenge) override
    {
        if (fehler_ || ziel_.write(daten, laenge) != laenge) {
            fehler_ = true;
            return -1;
        }
        return laenge;
    }

private:
    QSaveFile& ziel_;
    bool fehler_ = false;
};

} // namespace

bool SpeichereDatei(const QString& datei, const std::function<bool(QIODevice&)>& schreibe)
{
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly))
        nichtAngelegt(datei);
    Vollstaendig geraet(ziel);
    // Without commit() the destructor removes what was written so far.
    if (!schreibe(geraet)) {
        ziel.cancelWriting();
        return false;
    }
    geraet.close();
    if (geraet.fehler() || ziel.error() != QFileDevice::NoError || !ziel.commit()) {
        ziel.cancelWriting();
        nichtVollstaendig(datei);
    }
    return true;
}

} // namespace zm
