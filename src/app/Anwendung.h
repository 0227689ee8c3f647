#pragma once
// The application object and its error box. Every error that leaves a handler
// is shown in one box captioned with the application title; the handler ends,
// the window stays open and usable.

#include "version/Version.h"

#include <QApplication>

#include <exception>
#include <utility>

namespace zm {

// Hands an error to the installed reporter (app/ErrorReport.h) now.
void MeldeFehler(std::exception_ptr e);

// Runs an event handler; what it throws goes to the error box.
template <class F> void Behandle(F&& handler)
{
    try {
        std::forward<F>(handler)();
    } catch (...) {
        MeldeFehler(std::current_exception());
    }
}

// Shows the message of e in a modal critical box over the active window.
void ZeigeFehlerbox(const std::exception& e);

// Qt's own texts (dialogs, standard context menus, the print preview) in
// German, and Qt's number texts in the German format, whatever the system's
// locale: every text of the window is German. Loads once; the application
// object must exist.
void SpracheDeutsch();

// Qt's own date, number and size texts (the file dialog's columns, say)
// follow the system locale, which Qt reads from the environment when the
// application object is made: this sets the categories of those texts to
// German (LC_ALL, which would outrank them, passes its value on to the other
// categories). Call it before the application object exists.
void GebietsschemaDeutsch();

// Makes ZeigeFehlerbox the application's error reporter.
void InstalliereFehlerbox();

// Delivers one event by `zustellen`; an exception that escapes its handler is
// caught here, shown once the event is over, and the event counts as not
// handled. The program never ends because of it.
void MeldeSpaeter(std::exception_ptr e);
template <class F> bool ZustellenOhneAbbruch(F&& zustellen)
{
    try {
        return std::forward<F>(zustellen)();
    } catch (...) {
        MeldeSpaeter(std::current_exception());
        return false;
    }
}

class TAnwendung : public QApplication {
public:
    TAnwendung(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace zm
