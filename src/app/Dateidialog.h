#pragma once
// The file dialogs of the windows: Qt's own, which speaks German, opened in
// the folder used last.

#include <QString>

class QWidget;

namespace zm {

// Asks where to save, proposing `name` in `ordner` (the documents folder when
// there is none yet); `ordner` becomes the chosen file's folder. Empty when
// the user cancels.
QString SpeichernUnter(QWidget* fenster, QString& ordner, const QString& titel, const QString& name,
                       const QString& filter, const QString& endung);

// Asks for an existing file to open, in `ordner` as SpeichernUnter does.
// Empty when the user cancels.
QString Oeffnen(QWidget* fenster, QString& ordner, const QString& titel, const QString& filter);

} // namespace zm
