// The list reader over arbitrary bytes, handed over in pieces whose sizes the
// input's first byte chooses: every line gets its result or its message, and
// what is no list gets ListError, never a crash or a hang.
#include "anwendung/Liste.h"
#include "errors/errors.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t stueck = std::size_t(data[0] % 16) + 1;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t zeilen = 0;
    try {
        const zm::ListenBilanz b = zm::BerechneListe(
            [&]() -> std::string_view {
                const std::string_view s = rest.substr(0, stueck);
                rest.remove_prefix(s.size());
                return s;
            },
            [&](std::string_view s) {
                for (const char c : s)
                    zeilen += c == '\n';
            },
            {}, [](const zm::ListenMeldung&) {});
        // One line out for the header and for each person at least.
        if (zeilen < b.personen + 1)
            __builtin_trap();
    } catch (const zm::ListError&) {}
    return 0;
}
