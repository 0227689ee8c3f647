#include "app/Fortschritt.h"

#include <QEvent>
#include <QWidget>

namespace zm {

Fortschritt::Fortschritt(QWidget* fenster, const QString& was)
    : was_(was), dialog_(was, QStringLiteral("Abbrechen"), 0, 1, fenster)
{
    dialog_.setObjectName(QStringLiteral("Fortschritt"));
    dialog_.setWindowTitle(was);
    dialog_.setWindowModality(Qt::WindowModal);
    // Short work ends before the dialog would show.
    dialog_.setMinimumDuration(500);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    dialog_.setValue(0);
    if (fenster)
        fenster->window()->installEventFilter(this);
}

bool Fortschritt::eventFilter(QObject*, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::Close)
        dialog_.cancel();
    return false;
}

DruckWeiter Fortschritt::weiter()
{
    return [this](int seite, int seiten) {
        if (dialog_.maximum() != seiten)
            dialog_.setMaximum(seiten);
        dialog_.setLabelText(QStringLiteral("%1: Seite %2 von %3").arg(was_).arg(seite).arg(seiten));
        // A modal progress dialog takes its events here, "Abbrechen" among them.
        dialog_.setValue(seite - 1);
        return !dialog_.wasCanceled();
    };
}

} // namespace zm
