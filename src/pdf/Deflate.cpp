#include "pdf/Deflate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace zm::pdf {

namespace {

constexpr int kFenster = 1 << 15;
constexpr int kMinLaenge = 3;
constexpr int kMaxLaenge = 258;
// A longer chain, or looking on past a match this long, finds little more in
// the page contents and costs time.
constexpr int kMaxKette = 8;
constexpr int kGenugLaenge = 32;
// Positions inside a longer match are not remembered, as in zlib's fast mode.
constexpr int kMaxEinfuegen = 8;
constexpr int kHashBits = 13;

constexpr std::array<int, 29> kLaengenBasis{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLaengenExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                            2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kAbstandBasis{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                            33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                            1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kAbstandExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class Bits {
public:
    explicit Bits(std::string& out) : out_(out) {}

    // The lowest `n` bits of `wert`, lowest first.
    void schreibe(std::uint32_t wert, int n)
    {
        puffer_ |= static_cast<std::uint64_t>(wert) << anzahl_;
        anzahl_ += n;
        while (anzahl_ >= 8) {
            out_ += static_cast<char>(puffer_ & 0xFF);
            puffer_ >>= 8;
            anzahl_ -= 8;
        }
    }

    // Huffman codes go highest bit first.
    void code(std::uint32_t code, int n)
    {
        std::uint32_t umgekehrt = 0;
        for (int i = 0; i < n; ++i)
            umgekehrt |= ((code >> i) & 1u) << (n - 1 - i);
        schreibe(umgekehrt, n);
    }

    void abschliessen()
    {
        if (anzahl_ > 0)
            out_ += static_cast<char>(puffer_ & 0xFF);
        puffer_ = 0;
        anzahl_ = 0;
    }

private:
    std::string& out_;
    std::uint64_t puffer_ = 0;
    int anzahl_ = 0;
};

void Symbol(Bits& bits, int s)
{
    if (s < 144)
        bits.code(0x30 + s, 8);
    else if (s < 256)
        bits.code(0x190 + (s - 144), 9);
    else if (s < 280)
        bits.code(s - 256, 7);
    else
        bits.code(0xC0 + (s - 280), 8);
}

void Treffer(Bits& bits, int laenge, int abstand)
{
    int l = 28;
    while (kLaengenBasis[l] > laenge)
        --l;
    Symbol(bits, 257 + l);
    bits.schreibe(laenge - kLaengenBasis[l], kLaengenExtra[l]);
    int d = 29;
    while (kAbstandBasis[d] > abstand)
        --d;
    bits.code(d, 5);
    bits.schreibe(abstand - kAbstandBasis[d], kAbstandExtra[d]);
}

std::uint32_t Adler32(std::string_view daten)
{
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < daten.size();) {
        // 5552 bytes keep the sums below 2^32 between reductions.
        const std::size_t ende = std::min(daten.size(), i + 5552);
        for (; i < ende; ++i) {
            a += static_cast<unsigned char>(daten[i]);
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

std::uint32_t Hash(const unsigned char* p)
{
    const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
    return (v * 2654435761u) >> (32 - kHashBits);
}

} // namespace

std::string Deflate(std::string_view daten)
{
    std::string out;
    out.reserve(daten.size() / 4 + 16);
    out += '\x78';
    out += '\x01';
    Bits bits(out);
    bits.schreibe(1, 1); // the last block
    bits.schreibe(1, 2); // fixed Huffman codes

    const auto* p = reinterpret_cast<const unsigned char*>(daten.data());
    const int n = static_cast<int>(daten.size());
    std::vector<int> kopf(1u << kHashBits, -1);
    std::vector<int> vorher(std::min(n, kFenster), -1);
    const int maske = n < kFenster ? -1 : kFenster - 1; // positions need no wrap below the window
    auto einfuegen = [&](int i) {
        if (i + kMinLaenge > n)
            return;
        const std::uint32_t h = Hash(p + i);
        vorher[i & maske] = kopf[h];
        kopf[h] = i;
    };

    int i = 0;
    while (i < n) {
        int besteLaenge = 0, besterAbstand = 0;
        if (i + kMinLaenge <= n) {
            const int grenze = std::min(kMaxLaenge, n - i);
            int kandidat = kopf[Hash(p + i)];
            for (int kette = 0; kandidat >= 0 && i - kandidat <= kFenster - 1 && kette < kMaxKette; ++kette) {
                if (p[kandidat + besteLaenge] == p[i + besteLaenge]) {
                    int l = 0;
                    while (l < grenze && p[kandidat + l] == p[i + l])
                        ++l;
                    if (l > besteLaenge) {
                        besteLaenge = l;
                        besterAbstand = i - kandidat;
                        if (l >= std::min(grenze, kGenugLaenge))
                            break;
                    }
                }
                kandidat = vorher[kandidat & maske];
            }
        }
        if (besteLaenge >= kMinLaenge) {
            Treffer(bits, besteLaenge, besterAbstand);
            const int merken = besteLaenge <= kMaxEinfuegen ? besteLaenge : 1;
            for (int k = 0; k < merken; ++k)
                einfuegen(i + k);
            i += besteLaenge;
        } else {
            Symbol(bits, p[i]);
            einfuegen(i);
            ++i;
        }
    }
    Symbol(bits, 256);
    bits.abschliessen();

    const std::uint32_t adler = Adler32(daten);
    for (int s = 24; s >= 0; s -= 8)
        out += static_cast<char>((adler >> s) & 0xFF);
    return out;
}

} // namespace zm::pdf
