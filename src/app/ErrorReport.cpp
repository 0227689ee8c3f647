#include "app/ErrorReport.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QtGlobal>

#include <utility>

namespace zm {

namespace {

ErrorReporter& reporter()
{
    static ErrorReporter r;
    return r;
}

void report(std::exception_ptr e)
{
    try {
        std::rethrow_exception(std::move(e));
    } catch (const std::exception& x) {
        reportError(x);
    } catch (...) {
        qCritical("Unbekannter Fehler");
    }
}

} // namespace

ErrorReporter setErrorReporter(ErrorReporter r) { return std::exchange(reporter(), std::move(r)); }

void reportError(const std::exception& e)
{
    if (const ErrorReporter& r = reporter())
        r(e);
    else
        qCritical("%s", e.what());
}

void postError(std::exception_ptr e)
{
    if (!e)
        return;
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [e] { report(e); }, Qt::QueuedConnection);
    else
        report(std::move(e));
}

} // namespace zm
