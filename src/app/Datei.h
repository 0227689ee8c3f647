#pragma once
// Writing a file so that it is never half-written: through QSaveFile, an
// earlier file of the name is replaced only by a complete new one.

#include <QString>

#include <functional>

class QIODevice;

namespace zm {

// Opens `datei` for writing and hands it to `schreibe` as a device that
// notices every write that did not go through whole (a full disk writes
// part of a block and says nothing). When `schreibe`
// returns true the file is committed; when it returns false (cancelled) or
// throws, nothing is written and an earlier file stays as it was. A file that
// cannot be opened or completed raises zm::Error with a German message naming
// the file. Returns whether the file was written.
bool SpeichereDatei(const QString& datei, const std::function<bool(QIODevice&)>& schreibe);

} // namespace zm
