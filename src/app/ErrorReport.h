#pragma once
// The application-wide error box. Qt lets no exception travel out of an event
// handler, so a handler catches the error and hands it here. The main window
// installs its box once with setErrorReporter; until then the message goes to
// qCritical.

#include <exception>
#include <functional>

namespace zm {

using ErrorReporter = std::function<void(const std::exception&)>;

// Installs r (an empty one restores the default) and returns the one before.
ErrorReporter setErrorReporter(ErrorReporter r);

// Shows e now.
void reportError(const std::exception& e);

// Shows e once the current event has been handled: a modal box must not open in
// the middle of a focus change.
void postError(std::exception_ptr e);

} // namespace zm
