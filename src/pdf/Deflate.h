#pragma once
// zlib-format deflate (RFC 1950/1951), each block with Huffman codes fitted
// to its symbols, for the PDF's streams. Own code because the output must be
// the same bytes on every platform: no library version decides it
// (docs/entscheidungen/eigenes-deflate.md).

#include <cstdint>
#include <string>
#include <string_view>

namespace zm::pdf {

std::string Deflate(std::string_view daten);

// The same for data that comes in parts, each compressed on its own, for a
// stream too long to hold whole.
class Deflater {
public:
    Deflater();
    void weiter(std::string_view daten);
    // The stream; the deflater is used up.
    std::string ende();

private:
    std::string out_;
    std::uint64_t puffer_ = 0;
    int anzahl_ = 0;
    std::uint32_t adler_ = 1;
};

} // namespace zm::pdf
