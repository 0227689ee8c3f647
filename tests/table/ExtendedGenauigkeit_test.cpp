// The table does not depend on the x87 control word of the thread that asks
// for it: Windows starts its threads with a 53-bit significand.
#include "money/ExtendedGenauigkeit.h"
#include "table/Nachweis.h"
#include "table/Tabelle.h"

#include "support/money_testing.h"

#include <gtest/gtest.h>

#include <exception>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace zm {
namespace {

#if MN_HARDWARE_EXTENDED

unsigned short steuerwort()
{
    unsigned short cw = 0;
    __asm__ volatile("fnstcw %0" : "=m"(cw) : : "memory");
    return cw;
}

void setze(unsigned short cw) { __asm__ volatile("fldcw %0" : : "m"(cw) : "memory"); }

struct Steuerwort {
    const char* name;
    unsigned short wert;
};
void PrintTo(const Steuerwort& s, std::ostream* os) { *os << s.name; }

class FremdesSteuerwort : public ::testing::TestWithParam<Steuerwort> {};

std::vector<Zeile> zeilenAufEigenemThread(unsigned short cw, unsigned short& danach)
{
    std::vector<Zeile> zeilen;
    std::thread t([&] {
        setze(cw);
        zeilen = BerechneZeilen("2008-2010", true, false, Currency(70), Currency(551), Currency(651), 1);
        danach = steuerwort();
    });
    t.join();
    return zeilen;
}

// With a 53-bit significand, 641,00 in class 5 would be 294,28 and 651,00 in
// class 6 288,89; rounding toward zero changes 551,00 in class 6 and others.
TEST_P(FremdesSteuerwort, TableKeepsItsCentsAndTheCallersControlWord)
{
    unsigned short danach = 0;
    const auto soll = zeilenAufEigenemThread(0x037F, danach); // 64 bits, nearest
    const auto ist = zeilenAufEigenemThread(GetParam().wert, danach);
    ASSERT_EQ(ist.size(), 21u);
    EXPECT_EQ(ist, soll);
    EXPECT_EQ(ist[0][6], 246.19_cur);
    EXPECT_EQ(ist[18][5], 294.29_cur);
    EXPECT_EQ(ist[20][6], 288.90_cur);
    EXPECT_EQ(danach, GetParam().wert);
}

INSTANTIATE_TEST_SUITE_P(Genauigkeit, FremdesSteuerwort,
                         ::testing::Values(Steuerwort{"WindowsThreadStart", 0x27F},
                                           Steuerwort{"RoundTowardZero", 0xF7F}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Genauigkeit, BreakdownKeepsItsCentsOnAThreadWith53Bits)
{
    Eingaben e;
    e.von = "5,00";
    e.bis = "1.000,00";
    const Ergebnis r = Berechne(e);
    ASSERT_TRUE(r.ok());
    std::vector<Currency> soll, ist;
    const auto alle = [&r](std::vector<Currency>& betraege) {
        for (Currency brutto = 5; brutto <= Currency(1000); brutto = brutto + Currency(5))
            for (std::uint8_t klasse = 1; klasse <= 6; ++klasse)
                betraege.push_back(Erklaere(r, brutto, klasse).schritte.back().betrag);
    };
    alle(soll);
    unsigned short danach = 0;
    std::string fehler;
    std::thread t([&] {
        setze(0x27F);
        try {
            alle(ist);
        } catch (const std::exception& ex) {
            fehler = ex.what(); // the breakdown's own check against the cell
        }
        danach = steuerwort();
    });
    t.join();
    EXPECT_EQ(fehler, "");
    EXPECT_EQ(ist, soll);
    EXPECT_EQ(danach, 0x27F);
}

TEST(Genauigkeit, GuardChangesNothingWhereTheControlWordIsRight)
{
    const unsigned short vorher = steuerwort();
    {
        const ExtendedGenauigkeit g;
        EXPECT_EQ(steuerwort(), vorher);
    }
    EXPECT_EQ(steuerwort(), vorher);
}

#endif

} // namespace
} // namespace zm
