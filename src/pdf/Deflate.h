#pragma once
// zlib-format deflate (RFC 1950/1951), each block with Huffman codes fitted
// to its symbols, for the PDF's streams. Own code because the output must be
// the same bytes on every platform: no library version decides it
// (docs/entscheidungen/eigenes-deflate.md).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zm::pdf {

std::string Deflate(std::string_view daten);

// The same with the match finder's tables kept from one stream to the next:
// for many short streams, as a PDF's pages have, setting them up anew would
// cost more than the compressing. One per thread at a time.
class Verdichter {
public:
    Verdichter();
    ~Verdichter();
    Verdichter(Verdichter&&) noexcept;
    Verdichter& operator=(Verdichter&&) noexcept;
    std::string deflate(std::string_view daten);

    struct Tabellen;
    Tabellen& tabellen() { return *t_; }

private:
    std::unique_ptr<Tabellen> t_;
};

// The same for data that comes in parts, each compressed on its own, for a
// stream too long to hold whole.
class Deflater {
public:
    Deflater();
    void weiter(std::string_view daten);
    // The stream; the deflater is used up.
    std::string ende();

private:
    Verdichter verdichter_;
    std::string out_;
    std::uint64_t puffer_ = 0;
    int anzahl_ = 0;
    std::uint32_t adler_ = 1;
};

} // namespace zm::pdf
