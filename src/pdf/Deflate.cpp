#include "pdf/Deflate.h"

#include <algorithm>
#include <bit>
#include <cstring>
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
    explicit Bits(std::string& out, std::uint64_t puffer = 0, int anzahl = 0)
        : out_(out), puffer_(puffer), anzahl_(anzahl)
    {}

    // The lowest `n` bits of `wert`, lowest first.
    void schreibe(std::uint32_t wert, int n)
    {
        puffer_ |= static_cast<std::uint64_t>(wert) << anzahl_;
        anzahl_ += n;
        if (anzahl_ >= 32) {
            const char b[4] = {static_cast<char>(puffer_), static_cast<char>(puffer_ >> 8),
                               static_cast<char>(puffer_ >> 16), static_cast<char>(puffer_ >> 24)};
            out_.append(b, 4);
            puffer_ >>= 32;
            anzahl_ -= 32;
        }
    }

    // The bits not yet a whole byte, for a later part of the stream.
    void behalten(std::uint64_t& puffer, int& anzahl)
    {
        while (anzahl_ >= 8) {
            out_ += static_cast<char>(puffer_ & 0xFF);
            puffer_ >>= 8;
            anzahl_ -= 8;
        }
        puffer = puffer_;
        anzahl = anzahl_;
    }

    void abschliessen()
    {
        while (anzahl_ > 0) {
            out_ += static_cast<char>(puffer_ & 0xFF);
            puffer_ >>= 8;
            anzahl_ -= 8;
        }
        puffer_ = 0;
        anzahl_ = 0;
    }

private:
    std::string& out_;
    std::uint64_t puffer_ = 0;
    int anzahl_ = 0;
};

// A literal (below 256) or a match: 257 + the
// length code, with its length's and distance's extra bits.
struct Zeichen {
    std::uint16_t symbol;
    std::uint8_t abstandCode;
    std::uint16_t laengeExtra;
    std::uint16_t abstandExtra;
};

constexpr int kSymbole = 286, kAbstaende = 30, kLaengenCodes = 19;
// Tokens per block: each block gets codes fitted to its own symbols.
constexpr std::size_t kBlockZeichen = 1 << 16;

Zeichen Treffer(int laenge, int abstand)
{
    int l = 28;
    while (kLaengenBasis[l] > laenge)
        --l;
    int d = 29;
    while (kAbstandBasis[d] > abstand)
        --d;
    return {static_cast<std::uint16_t>(257 + l), static_cast<std::uint8_t>(d),
            static_cast<std::uint16_t>(laenge - kLaengenBasis[l]),
            static_cast<std::uint16_t>(abstand - kAbstandBasis[d])};
}

// Code lengths of a Huffman code for `haeufigkeit`, none above `grenze`:
// built with ties broken by symbol, so the same counts give the same code
// everywhere; where a length would exceed the limit, the counts are halved
// and the code built anew. At least two symbols get a code, as inflaters
// expect of a complete code.
std::vector<int> Codelaengen(std::vector<std::uint32_t> haeufigkeit, int grenze)
{
    const int n = static_cast<int>(haeufigkeit.size());
    int benutzt = 0;
    for (std::uint32_t h : haeufigkeit)
        benutzt += h > 0;
    for (int s = 0; s < n && benutzt < 2; ++s)
        if (haeufigkeit[s] == 0) {
            haeufigkeit[s] = 1;
            ++benutzt;
        }
    for (;;) {
        // Nodes: the leaves, then the inner nodes in the order they are made.
        struct Knoten {
            std::uint64_t gewicht;
            int eltern;
        };
        std::vector<Knoten> knoten;
        std::vector<int> blatt(n, -1);
        using Eintrag = std::pair<std::uint64_t, int>; // weight, node
        std::vector<Eintrag> warteschlange;
        for (int s = 0; s < n; ++s)
            if (haeufigkeit[s] > 0) {
                blatt[s] = static_cast<int>(knoten.size());
                warteschlange.emplace_back(haeufigkeit[s], blatt[s]);
                knoten.push_back({haeufigkeit[s], -1});
            }
        auto groesser = [](const Eintrag& a, const Eintrag& b) { return a > b; };
        std::make_heap(warteschlange.begin(), warteschlange.end(), groesser);
        while (warteschlange.size() > 1) {
            std::pop_heap(warteschlange.begin(), warteschlange.end(), groesser);
            const Eintrag a = warteschlange.back();
            warteschlange.pop_back();
            std::pop_heap(warteschlange.begin(), warteschlange.end(), groesser);
            const Eintrag b = warteschlange.back();
            warteschlange.pop_back();
            const int neu = static_cast<int>(knoten.size());
            knoten.push_back({a.first + b.first, -1});
            knoten[a.second].eltern = neu;
            knoten[b.second].eltern = neu;
            warteschlange.emplace_back(a.first + b.first, neu);
            std::push_heap(warteschlange.begin(), warteschlange.end(), groesser);
        }
        // Depths from the root down: a parent is always made after its children.
        std::vector<int> tiefe(knoten.size(), 0);
        for (int k = static_cast<int>(knoten.size()) - 2; k >= 0; --k)
            tiefe[k] = tiefe[knoten[k].eltern] + 1;
        std::vector<int> laengen(n, 0);
        int laengste = 0;
        for (int s = 0; s < n; ++s)
            if (blatt[s] >= 0) {
                laengen[s] = tiefe[blatt[s]];
                laengste = std::max(laengste, laengen[s]);
            }
        if (laengste <= grenze)
            return laengen;
        for (std::uint32_t& h : haeufigkeit)
            if (h > 0)
                h = (h + 1) / 2;
    }
}

// The canonical codes of the lengths (RFC 1951, 3.2.2), bit-reversed for
// writing lowest bit first.
std::vector<std::uint32_t> Codes(const std::vector<int>& laengen)
{
    std::array<int, 16> anzahl{};
    for (int l : laengen)
        if (l > 0)
            ++anzahl[l];
    std::array<std::uint32_t, 16> naechster{};
    std::uint32_t code = 0;
    for (int l = 1; l < 16; ++l) {
        code = (code + anzahl[l - 1]) << 1;
        naechster[l] = code;
    }
    std::vector<std::uint32_t> codes(laengen.size(), 0);
    for (std::size_t s = 0; s < laengen.size(); ++s) {
        const int l = laengen[s];
        if (l == 0)
            continue;
        const std::uint32_t c = naechster[l]++;
        std::uint32_t umgekehrt = 0;
        for (int i = 0; i < l; ++i)
            umgekehrt |= ((c >> i) & 1u) << (l - 1 - i);
        codes[s] = umgekehrt;
    }
    return codes;
}

// One block with codes of its own (RFC 1951, 3.2.7).
void Block(Bits& bits, const std::vector<Zeichen>& zeichen, bool letzter)
{
    std::vector<std::uint32_t> symbolZahl(kSymbole, 0), abstandZahl(kAbstaende, 0);
    symbolZahl[256] = 1; // every block ends with it
    for (const Zeichen& z : zeichen) {
        ++symbolZahl[z.symbol];
        if (z.symbol > 256)
            ++abstandZahl[z.abstandCode];
    }
    const std::vector<int> symbolLaenge = Codelaengen(symbolZahl, 15);
    const std::vector<int> abstandLaenge = Codelaengen(abstandZahl, 15);
    int hlit = kSymbole, hdist = kAbstaende;
    while (hlit > 257 && symbolLaenge[hlit - 1] == 0)
        --hlit;
    while (hdist > 1 && abstandLaenge[hdist - 1] == 0)
        --hdist;

    // The lengths of both codes in a row, runs shortened: 16 repeats the
    // previous length 3-6 times, 17 and 18 give 3-10 and 11-138 zeros.
    std::vector<int> alle(symbolLaenge.begin(), symbolLaenge.begin() + hlit);
    alle.insert(alle.end(), abstandLaenge.begin(), abstandLaenge.begin() + hdist);
    std::vector<std::pair<int, int>> folge; // length symbol, its extra bits' value
    for (std::size_t i = 0; i < alle.size();) {
        std::size_t lauf = 1;
        while (i + lauf < alle.size() && alle[i + lauf] == alle[i])
            ++lauf;
        if (alle[i] == 0 && lauf >= 3) {
            const int k = static_cast<int>(std::min<std::size_t>(lauf, 138));
            folge.emplace_back(k >= 11 ? 18 : 17, k >= 11 ? k - 11 : k - 3);
            i += k;
        } else if (alle[i] != 0 && lauf >= 4) {
            folge.emplace_back(alle[i], 0);
            const int k = static_cast<int>(std::min<std::size_t>(lauf - 1, 6));
            folge.emplace_back(16, k - 3);
            i += 1 + k;
        } else {
            folge.emplace_back(alle[i], 0);
            ++i;
        }
    }
    std::vector<std::uint32_t> laengenZahl(kLaengenCodes, 0);
    for (const auto& [s, extra] : folge)
        ++laengenZahl[s];
    const std::vector<int> laengenLaenge = Codelaengen(laengenZahl, 7);
    static constexpr std::array<int, kLaengenCodes> kReihenfolge{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                 11, 4,  12, 3, 13, 2, 14, 1, 15};
    int hclen = kLaengenCodes;
    while (hclen > 4 && laengenLaenge[kReihenfolge[hclen - 1]] == 0)
        --hclen;

    bits.schreibe(letzter ? 1 : 0, 1);
    bits.schreibe(2, 2); // codes of its own
    bits.schreibe(hlit - 257, 5);
    bits.schreibe(hdist - 1, 5);
    bits.schreibe(hclen - 4, 4);
    for (int i = 0; i < hclen; ++i)
        bits.schreibe(laengenLaenge[kReihenfolge[i]], 3);
    const std::vector<std::uint32_t> laengenCode = Codes(laengenLaenge);
    for (const auto& [s, extra] : folge) {
        bits.schreibe(laengenCode[s], laengenLaenge[s]);
        if (s == 16)
            bits.schreibe(extra, 2);
        else if (s == 17)
            bits.schreibe(extra, 3);
        else if (s == 18)
            bits.schreibe(extra, 7);
    }

    const std::vector<std::uint32_t> symbolCode = Codes(symbolLaenge);
    const std::vector<std::uint32_t> abstandCode = Codes(abstandLaenge);
    for (const Zeichen& z : zeichen) {
        bits.schreibe(symbolCode[z.symbol], symbolLaenge[z.symbol]);
        if (z.symbol > 256) {
            bits.schreibe(z.laengeExtra, kLaengenExtra[z.symbol - 257]);
            bits.schreibe(abstandCode[z.abstandCode], abstandLaenge[z.abstandCode]);
            bits.schreibe(z.abstandExtra, kAbstandExtra[z.abstandCode]);
        }
    }
    bits.schreibe(symbolCode[256], symbolLaenge[256]);
}

std::uint32_t Adler32(std::uint32_t anfang, std::string_view daten)
{
    std::uint32_t a = anfang & 0xFFFF, b = anfang >> 16;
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

// The common length of the texts at a and b, up to `grenze`, eight bytes at
// a time.
int GleicheLaenge(const unsigned char* a, const unsigned char* b, int grenze)
{
    int l = 0;
    while (l + 8 <= grenze) {
        std::uint64_t x, y;
        std::memcpy(&x, a + l, 8);
        std::memcpy(&y, b + l, 8);
        if (x != y) {
            const std::uint64_t d = x ^ y;
            // The first differing byte: the lowest set bit on a little-endian
            // machine, the highest on a big-endian one.
            if constexpr (std::endian::native == std::endian::little)
                return l + std::countr_zero(d) / 8;
            else
                return l + std::countl_zero(d) / 8;
        }
        l += 8;
    }
    while (l < grenze && a[l] == b[l])
        ++l;
    return l;
}

} // namespace

// A position is stored plus the stream's base, so what an earlier stream
// left is below the base and never followed: the tables need no clearing.
struct Verdichter::Tabellen {
    std::vector<std::uint32_t> kopf = std::vector<std::uint32_t>(1u << kHashBits, 0);
    std::vector<std::uint32_t> vorher = std::vector<std::uint32_t>(kFenster, 0);
    std::vector<Zeichen> zeichen;
    std::uint32_t basis = 1;
};

namespace {

// The data as blocks, matches only within it; the last block is final when
// `letzter`.
void Verdichte(Bits& bits, Verdichter::Tabellen& t, std::string_view daten, bool letzter)
{
    const int n = static_cast<int>(daten.size());
    if (t.basis > 0xC0000000u - static_cast<std::uint32_t>(n)) {
        std::fill(t.kopf.begin(), t.kopf.end(), 0);
        t.basis = 1;
    }
    const std::uint32_t basis = t.basis;
    t.basis += static_cast<std::uint32_t>(n) + 1;
    std::vector<Zeichen>& zeichen = t.zeichen;
    zeichen.clear();

    const auto* p = reinterpret_cast<const unsigned char*>(daten.data());
    std::uint32_t* kopf = t.kopf.data();
    std::uint32_t* vorher = t.vorher.data();
    auto einfuegen = [&](int i) {
        if (i + kMinLaenge > n)
            return;
        const std::uint32_t h = Hash(p + i);
        vorher[i & (kFenster - 1)] = kopf[h];
        kopf[h] = basis + static_cast<std::uint32_t>(i);
    };
    // A stored position of this stream, or -1.
    auto position = [basis](std::uint32_t gespeichert) {
        return gespeichert >= basis ? static_cast<int>(gespeichert - basis) : -1;
    };

    // The longest match at i, and its distance.
    auto suche = [&](int i, int& laenge, int& abstand) {
        laenge = 0;
        abstand = 0;
        if (i + kMinLaenge > n)
            return;
        const int grenze = std::min(kMaxLaenge, n - i);
        int kandidat = position(kopf[Hash(p + i)]);
        for (int kette = 0; kandidat >= 0 && i - kandidat <= kFenster - 1 && kette < kMaxKette; ++kette) {
            if (p[kandidat + laenge] == p[i + laenge]) {
                const int l = GleicheLaenge(p + kandidat, p + i, grenze);
                if (l > laenge) {
                    laenge = l;
                    abstand = i - kandidat;
                    if (l >= std::min(grenze, kGenugLaenge))
                        break;
                }
            }
            kandidat = position(vorher[kandidat & (kFenster - 1)]);
        }
    };

    int i = 0;
    int laenge = 0, abstand = 0;
    suche(i, laenge, abstand);
    while (i < n) {
        if (zeichen.size() == kBlockZeichen) {
            Block(bits, zeichen, false);
            zeichen.clear();
        }
        // A short match waits one byte: where the next byte starts a longer
        // one, this byte goes as a literal (zlib's lazy matching).
        int naechsteLaenge = 0, naechsterAbstand = 0;
        if (laenge >= kMinLaenge && laenge < kGenugLaenge) {
            einfuegen(i);
            suche(i + 1, naechsteLaenge, naechsterAbstand);
            if (naechsteLaenge > laenge) {
                zeichen.push_back({p[i], 0, 0, 0});
                ++i;
                laenge = naechsteLaenge;
                abstand = naechsterAbstand;
                continue;
            }
            zeichen.push_back(Treffer(laenge, abstand));
            const int merken = laenge <= kMaxEinfuegen ? laenge : 1;
            for (int k = 1; k < merken; ++k)
                einfuegen(i + k);
            i += laenge;
        } else if (laenge >= kMinLaenge) {
            zeichen.push_back(Treffer(laenge, abstand));
            einfuegen(i);
            i += laenge;
        } else {
            zeichen.push_back({p[i], 0, 0, 0});
            einfuegen(i);
            ++i;
        }
        suche(i, laenge, abstand);
    }
    Block(bits, zeichen, letzter);
}

void Kopf(std::string& out)
{
    out += '\x78';
    out += '\x01';
}

void Pruefsumme(std::string& out, std::uint32_t adler)
{
    for (int s = 24; s >= 0; s -= 8)
        out += static_cast<char>((adler >> s) & 0xFF);
}

} // namespace

Verdichter::Verdichter() : t_(std::make_unique<Tabellen>()) {}
Verdichter::~Verdichter() = default;
Verdichter::Verdichter(Verdichter&&) noexcept = default;
Verdichter& Verdichter::operator=(Verdichter&&) noexcept = default;

std::string Verdichter::deflate(std::string_view daten)
{
    std::string out;
    out.reserve(daten.size() / 4 + 16);
    Kopf(out);
    Bits bits(out);
    Verdichte(bits, *t_, daten, true);
    bits.abschliessen();
    Pruefsumme(out, Adler32(1, daten));
    return out;
}

std::string Deflate(std::string_view daten) { return Verdichter().deflate(daten); }

Deflater::Deflater() { Kopf(out_); }

void Deflater::weiter(std::string_view daten)
{
    if (daten.empty())
        return;
    Bits bits(out_, puffer_, anzahl_);
    Verdichte(bits, verdichter_.tabellen(), daten, false);
    bits.behalten(puffer_, anzahl_);
    adler_ = Adler32(adler_, daten);
}

std::string Deflater::ende()
{
    Bits bits(out_, puffer_, anzahl_);
    Block(bits, {}, true);
    bits.abschliessen();
    Pruefsumme(out_, adler_);
    return std::move(out_);
}

} // namespace zm::pdf
