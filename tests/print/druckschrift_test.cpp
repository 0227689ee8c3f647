#include "print/Druckschrift.h"

#include <gtest/gtest.h>

#include <string>

namespace zm {
namespace {

// Expected widths summed by hand from Liberation Sans' advance widths (units
// of 1/2048 em: digits 1139, "." and "," 569, ...), times the em, rounded.
struct Breite {
    const char* text;
    int zelle;
    int erwartet;
};

class DruckschriftBreiteTest : public ::testing::TestWithParam<Breite> {};

TEST_P(DruckschriftBreiteTest, IsTheSumOfTheAdvanceWidthsAtTheEmOfTheCell)
{
    EXPECT_EQ(DruckschriftBreite(GetParam().text, GetParam().zelle), GetParam().erwartet) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texte, DruckschriftBreiteTest,
                         ::testing::Values(Breite{"gerundet bis", 36, 176}, // 11272 × 32 / 2048 = 176.1
                                           Breite{"0.000,00", 36, 125},     // 7972 × 32 / 2048 = 124.6
                                           Breite{"1.000.002,49", 36, 187}, // 11958 × 32 / 2048 = 186.8
                                           Breite{"StKl. 1/4", 36, 121},    // 7741 × 32 / 2048 = 120.9
                                           Breite{"TVöD", 24, 54},          // 5235 × 21 / 2048 = 53.7
                                           Breite{"", 36, 0}));

TEST(Druckschrift, EveryDigitIsEquallyWideSoAmountsLineUp)
{
    for (char d = '1'; d <= '9'; ++d)
        EXPECT_EQ(DruckschriftBreite(std::string(3, d), 36), DruckschriftBreite("000", 36)) << d;
}

TEST(Druckschrift, TheCellOf36UnitsHasAnEmOf32AndMeasures36)
{
    EXPECT_EQ(DruckschriftEm(36), 32);
    EXPECT_EQ(DruckschriftHoehe(36), 36);
    EXPECT_EQ(DruckschriftEm(24), 21);
    EXPECT_EQ(DruckschriftHoehe(24), 23);
    EXPECT_EQ(DruckschriftEm(0), 1);
}

TEST(Druckschrift, TextsBecomeWinAnsiAndWhatItLacksAQuestionMark)
{
    EXPECT_EQ(WinAnsi("keine (BAT / TVöD)"), "keine (BAT / TV\xF6"
                                             "D)");
    EXPECT_EQ(WinAnsi("© Müller"), "\xA9 M\xFCller");
    EXPECT_EQ(WinAnsi("5 €"), "5 \x80");
    EXPECT_EQ(WinAnsi("\xE6\xBC\xA2"), "?"); // a CJK character
    EXPECT_EQ(WinAnsi("a\xC3"), "a?");       // cut off in the middle
    EXPECT_EQ(WinAnsi("a\xFF"
                      "b"),
              "a?b"); // no UTF-8 at all
    EXPECT_EQ(WinAnsi("\t"), "?");
}

} // namespace
} // namespace zm
