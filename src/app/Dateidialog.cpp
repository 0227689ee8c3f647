#include "app/Dateidialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace zm {

namespace {

void ordnerDa(QString& ordner)
{
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir()) {
        ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
            ordner = QDir::homePath();
    }
}

QString gewaehlt(QFileDialog& dialog, QString& ordner)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString datei = dialog.selectedFiles().constFirst();
    ordner = QFileInfo(datei).absolutePath();
    return datei;
}

} // namespace

QString SpeichernUnter(QWidget* fenster, QString& ordner, const QString& titel, const QString& name,
                       const QString& filter, const QString& endung)
{
    ordnerDa(ordner);
    QFileDialog dialog(fenster, titel, ordner, filter);
    dialog.setObjectName(QStringLiteral("Speichern"));
    // A desktop's own dialog speaks the system's language; Qt's speaks German.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(endung);
    dialog.selectFile(QDir(ordner).filePath(name));
    return gewaehlt(dialog, ordner);
}

QString Oeffnen(QWidget* fenster, QString& ordner, const QString& titel, const QString& filter)
{
    ordnerDa(ordner);
    QFileDialog dialog(fenster, titel, ordner, filter);
    dialog.setObjectName(QStringLiteral("Oeffnen"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return gewaehlt(dialog, ordner);
}

} // namespace zm
