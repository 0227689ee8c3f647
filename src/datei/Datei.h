#pragma once
// Writing a file the way system tools do: a file of the name is replaced only
// by a complete new one, and nothing is replaced or widened that was not ours.
// Every front writes its files here.

#include <functional>
#include <string>
#include <string_view>

namespace zm {

// Hands the next piece of a file's bytes on.
using Schreibe = std::function<void(std::string_view)>;

// Writes the file `datei` (a UTF-8 name) with what `inhalt` hands to its
// argument, through a temporary file created exclusively beside it and renamed
// over it only when complete:
// - a symbolic link is followed, and the file it points to is replaced;
// - a directory, device, FIFO or socket, and the empty name, are refused;
// - an existing file keeps its permission bits (and its owner and group where
//   the process may set them); a new one gets its mode from the umask.
// Returns false when `inhalt` returns false (cancelled): nothing changes on
// disk. Raises FileError with a German message naming the file when it cannot
// be written; whatever `inhalt` raises passes on, and nothing changes then.
bool SpeichereDatei(const std::string& datei, const std::function<bool(const Schreibe&)>& inhalt);

// Lets SIGINT, SIGTERM and SIGHUP remove the temporary file of a save under
// way before the program ends as the signal would. A signal the process
// ignores stays ignored. Each front calls this once at start.
void RaeumeBeiSignalAuf();

} // namespace zm
