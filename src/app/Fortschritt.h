#pragma once
// Long prints and exports can be watched and stopped: a progress dialog with
// "Abbrechen" over the window while the pages are made.

#include "print/Drucklayout.h"

#include <QObject>
#include <QProgressDialog>
#include <QString>

class QWidget;

namespace zm {

// Closing the window meanwhile stops the work as "Abbrechen" does: a save
// then leaves no file behind, not even its temporary one.
class Fortschritt : private QObject {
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
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

    QString was_;
    QProgressDialog dialog_;
};

} // namespace zm
