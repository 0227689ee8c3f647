#pragma once
// Long prints and exports can be watched and stopped: a progress dialog with
// "Abbrechen" over the window while the pages are made.

#include "print/PrintLayout.h"

#include <QProgressDialog>
#include <QString>

class QWidget;

namespace zm {

class Fortschritt {
public:
    // `was` names the work in the dialog ("Drucken", "Als PDF speichern").
    Fortschritt(QWidget* fenster, const QString& was);
    Fortschritt(const Fortschritt&) = delete;
    Fortschritt& operator=(const Fortschritt&) = delete;

    // For DruckeTabelle: shows page p of P, lets the dialog take its clicks
    // and says whether to go on.
    DruckWeiter weiter();
    bool abgebrochen() const { return dialog_.wasCanceled(); }

private:
    QString was_;
    QProgressDialog dialog_;
};

} // namespace zm
