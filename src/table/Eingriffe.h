#pragma once
// Test seams for failures the system causes only under pressure: a thread that
// cannot be started, a worker that gets no memory for its calculators. A hook
// throws what the system would throw (std::system_error, std::bad_alloc).
// Empty in the programs; tests set and reset them around one computation.

namespace zm::eingriffe {

using Haken = void (*)(unsigned arbeiter);

// Before the worker thread `arbeiter` (1, 2, ...) is started.
inline Haken vorThreadStart = nullptr;
// In worker `arbeiter` (0: the calling thread) before it creates its calculators.
inline Haken vorRechnerAnlegen = nullptr;

} // namespace zm::eingriffe
