#pragma once
// zlib-format deflate (RFC 1950/1951) with the fixed Huffman codes, for the
// PDF's page contents. Own code because the output must be the same bytes on
// every platform: no library version decides it (docs/entscheidungen/eigenes-deflate.md).

#include <string>
#include <string_view>

namespace zm::pdf {

std::string Deflate(std::string_view daten);

} // namespace zm::pdf
