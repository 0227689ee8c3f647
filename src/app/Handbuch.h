#pragma once
// The handbook in the window's own viewer, offline: from the installed folder
// or, in a build tree, the source tree's. F1 opens it at the section of the
// control with the focus, "Hilfe > Handbuch" at its start.

#include <QString>

class QAction;
class QWidget;

namespace zm {

// The handbook's index.html: the first of its places that exists. Raises
// "Das Handbuch ist nicht installiert: …" when there is none.
QString HandbuchDatei();

// The section F1 opens from `fokus`: that of its input field (the core's
// description names it), of the grid or of its dialog; "" for the start.
QString HandbuchAbschnitt(const QWidget* fokus);

// Shows the handbook at `abschnitt` ("" for the start) in the viewer of
// `fenster`, a dialog "Handbuch" that stays open beside it.
void ZeigeHandbuch(QWidget* fenster, const QString& abschnitt);

// "&Handbuch" with F1 in `fenster`: by its key at the focus's section, from a
// menu at the start.
QAction* HandbuchAktion(QWidget* fenster);

} // namespace zm
