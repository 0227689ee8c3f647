#include "table/Felder.h"

#include "errors/errors.h"
#include "numtext/Feldregeln.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zm {
namespace {

TEST(Feldregeln, KeyFilterByDecimalsAndLowerLimit)
{
    const Feldregeln prozent = kFeldProzent;
    const Feldregeln geld = kFeldVon;
    const Feldregeln negativ{-100, 100, 2, true};
    for (const char32_t c : {U'0', U'5', U'9', U'\b'}) {
        EXPECT_TRUE(LaesstDurch(prozent, c));
        EXPECT_TRUE(LaesstDurch(geld, c));
    }
    EXPECT_FALSE(LaesstDurch(prozent, U','));
    EXPECT_TRUE(LaesstDurch(geld, U','));
    EXPECT_FALSE(LaesstDurch(geld, U'-'));
    EXPECT_TRUE(LaesstDurch(negativ, U'-'));
    for (const char32_t c : {U'.', U'+', U' ', U'a', U'E', U'\r', U'\t', U'ä', char32_t(0x7f)})
        EXPECT_FALSE(LaesstDurch(negativ, c)) << static_cast<unsigned>(c);
}

TEST(Feldregeln, RefusedKeyNamesTheRule)
{
    // The rule as the user reads it; "" where the key goes in or is no
    // character one types into a number.
    const Feldregeln negativ{-100, 100, 2, true};
    struct Fall {
        const Feldregeln& regeln;
        const char* text;
        char32_t c;
        const char* soll;
    };
    const Fall faelle[] = {
        {kFeldProzent, "72", U',', "Aufstockung in Prozent: nur ganze Zahlen"},
        {kFeldProzent, "7", U'a', "Aufstockung in Prozent: nur ganze Zahlen"},
        {kFeldProzent, "", U'-', "Aufstockung in Prozent: keine negativen Zahlen"},
        {kFeldProzent, "7", U'2', ""},
        {kFeldProzent, "7", U'\b', ""},
        {kFeldProzent, "7", U'\r', ""},
        {kFeldProzent, "7", U'\t', ""},
        {kFeldVon, "12,5", U',', "Aufstockung in Prozent: nur ein Komma"},
        {kFeldVon, "12", U'.', "Aufstockung in Prozent: nur Ziffern und Komma"},
        {kFeldVon, "12", U'ä', "Aufstockung in Prozent: nur Ziffern und Komma"},
        {kFeldVon, "12", U',', ""},
        {kFeldVon, "", U'-', "Aufstockung in Prozent: keine negativen Zahlen"},
        {negativ, "", U'-', ""},
        {negativ, "5", U'-', "Aufstockung in Prozent: ein Minus nur am Anfang"},
        {negativ, "5", U'x', "Aufstockung in Prozent: nur Ziffern, Komma und Minus"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Abgelehnt(f.regeln, "Aufstockung in Prozent", f.text, f.c), f.soll)
            << f.text << " + " << static_cast<unsigned>(f.c);
    EXPECT_EQ(NachkommastellenAbgelehnt(kFeldVon, "Von"), "Von: höchstens 2 Nachkommastellen");
    EXPECT_EQ(NachkommastellenAbgelehnt(Feldregeln{0, 10, 1, true}, "Von"), "Von: höchstens 1 Nachkommastelle");
}

TEST(Feldregeln, TooManyDecimalsCountsCharacters)
{
    EXPECT_FALSE(ZuVieleNachkommastellen(kFeldVon, "12,50"));
    EXPECT_TRUE(ZuVieleNachkommastellen(kFeldVon, "12,501"));
    EXPECT_FALSE(ZuVieleNachkommastellen(kFeldVon, "1250"));
    EXPECT_FALSE(ZuVieleNachkommastellen(kFeldVon, "1,ä"));
    EXPECT_FALSE(ZuVieleNachkommastellen(kFeldProzent, "7,"));
    EXPECT_TRUE(ZuVieleNachkommastellen(kFeldProzent, "7,5"));
}

TEST(Feldregeln, ASecondCommaAndAMinusBehindOtherCharactersAreRefused)
{
    const Feldregeln negativ{-100, 100, 2, true};
    EXPECT_TRUE(NimmtZeichen(negativ, "12", U','));
    EXPECT_FALSE(NimmtZeichen(negativ, "1,2", U','));
    EXPECT_TRUE(NimmtZeichen(negativ, "", U'-'));
    EXPECT_FALSE(NimmtZeichen(negativ, "1", U'-'));
    EXPECT_FALSE(NimmtZeichen(kFeldVon, "", U'-'));
    EXPECT_FALSE(NimmtZeichen(kFeldVon, "", U'a'));
    EXPECT_TRUE(NimmtZeichen(kFeldVon, "1,2", U'7'));
}

struct Aufnahmefall {
    const char* name;
    Feldregeln regeln;
    const char* vor;
    const char* nach;
    const char* neu;
    bool eingefuegt;
    const char* genommen;
};

class FeldNimmtAuf : public ::testing::TestWithParam<Aufnahmefall> {};

TEST_P(FeldNimmtAuf, TakesWhatTheWindowsFieldTakes)
{
    const Aufnahmefall& f = GetParam();
    EXPECT_EQ(NimmtAuf(f.regeln, f.vor, f.nach, f.neu, f.eingefuegt), f.genommen);
}

INSTANTIATE_TEST_SUITE_P(
    Feldregeln, FeldNimmtAuf,
    ::testing::Values(Aufnahmefall{"Ziffer", kFeldVon, "2.00", "0,00", "5", false, "5"},
                      Aufnahmefall{"Buchstabe", kFeldVon, "2.000", ",00", "a", false, ""},
                      Aufnahmefall{"Punkt", kFeldVon, "2", "", ".", false, ""},
                      Aufnahmefall{"Umlaut", kFeldVon, "", "", "ä", false, ""},
                      Aufnahmefall{"ZweitesKomma", kFeldVon, "2,0", "", ",", false, ""},
                      Aufnahmefall{"KommaImProzent", kFeldProzent, "7", "", ",", false, ""},
                      Aufnahmefall{"DritteNachkommastelle", kFeldVon, "2,00", "", "1", false, ""},
                      Aufnahmefall{"KommaVorZuVielenStellen", kFeldVon, "2", "123", ",", false, ""},
                      Aufnahmefall{"MinusInsLeereFeld", Feldregeln{-100, 100, 2, true}, "", "", "-", false, "-"},
                      Aufnahmefall{"MinusVorZiffer", Feldregeln{-100, 100, 2, true}, "", "5", "-", false, ""},
                      Aufnahmefall{"MinusHinterZiffer", Feldregeln{-100, 100, 2, true}, "5", "", "-", false, ""},
                      Aufnahmefall{"MehrereZeichenEinzeln", kFeldVon, "", "", "1a2,3,4", false, "12,34"},
                      Aufnahmefall{"EingefuegterBetrag", kFeldVon, "", "", "2.500,00", true, "2.500,00"},
                      Aufnahmefall{"EingefuegteZiffernInDerMitte", kFeldBis, "1", ",00", "234", true, "234"},
                      Aufnahmefall{"EingefuegteBuchstaben", kFeldVon, "", "", "12a", true, ""},
                      Aufnahmefall{"EingefuegtesZweitesKomma", kFeldVon, "1,", "", "5,0", true, ""},
                      Aufnahmefall{"EingefuegtZuVieleStellen", kFeldVon, "", "", "1,234", true, ""},
                      Aufnahmefall{"EingefuegtesMinus", kFeldVon, "", "", "-5", true, ""},
                      Aufnahmefall{"EingefuegtesLeerzeichen", kFeldVon, "", "", " 5", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct Verlassensfall {
    const char* name;
    Feldregeln regeln;
    const char* text;
    const char* neu; // nullptr: the text stays
};

class FeldVerlassen : public ::testing::TestWithParam<Verlassensfall> {};

TEST_P(FeldVerlassen, LimitsAndFormats)
{
    const Verlassensfall& f = GetParam();
    const auto v = BeimVerlassen(f.regeln, f.text);
    if (!f.neu) {
        EXPECT_FALSE(v.has_value());
        return;
    }
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->text, f.neu);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeldVerlassen,
    ::testing::Values(Verlassensfall{"Grouped", kFeldVon, "2000", "2.000,00"},
                      Verlassensfall{"OneDecimal", kFeldVon, "1234,5", "1.234,50"},
                      Verlassensfall{"AboveMaxValue", kFeldVon, "5000000", "1.000.000,00"},
                      Verlassensfall{"VonBelowMinValue", kFeldVon, "0", "1,00"},
                      Verlassensfall{"BisZero", kFeldBis, "0", "0,00"},
                      Verlassensfall{"TrailingComma", kFeldVon, "12,", "12,00"},
                      Verlassensfall{"FourDotsGo", kFeldBis, "1.0.0.0.0", "10.000,00"},
                      Verlassensfall{"FormattedStays", kFeldBis, "2.000,00", "2.000,00"},
                      Verlassensfall{"Empty", kFeldVon, "", nullptr},
                      Verlassensfall{"PercentageIsNotFormatted", kFeldProzent, "150", nullptr},
                      Verlassensfall{"Ungrouped", Feldregeln{0, 1000000, 2, false}, "2000", "2000,00"},
                      Verlassensfall{"ThreeDecimals", Feldregeln{0, 1000000, 3, true}, "2000,125", "2.000,125"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Feldregeln, LeavingWithANonNumberRaisesTheConversionErrorWithoutDots)
{
    try {
        BeimVerlassen(kFeldVon, "1.2a");
        FAIL() << "no ConversionError";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'12a' ist kein gültiger Gleitkommawert");
    }
    EXPECT_THROW(BeimVerlassen(kFeldVon, ","), ConversionError);
}

struct Grenzfall {
    const char* name;
    const char* von;
    const char* bis;
    std::vector<std::string> meldungen; // the corrections, then the error
    const char* vonDanach;
    const char* bisDanach;
};

class VonUndBis : public ::testing::TestWithParam<Grenzfall> {};

TEST_P(VonUndBis, GetWhatLeavingTheFieldsGivesThem)
{
    const Grenzfall& g = GetParam();
    Eingaben e;
    e.von = g.von;
    e.bis = g.bis;
    std::vector<Korrektur> k;
    std::vector<std::string> meldungen;
    try {
        VerlasseVonUndBis(e, k);
    } catch (const ConversionError& x) {
        meldungen.push_back(x.what());
    }
    for (auto it = k.rbegin(); it != k.rend(); ++it)
        meldungen.insert(meldungen.begin(), beschreibe(*it));
    EXPECT_EQ(meldungen, g.meldungen);
    EXPECT_EQ(e.von, g.vonDanach);
    EXPECT_EQ(e.bis, g.bisDanach);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, VonUndBis,
    ::testing::Values(
        Grenzfall{"FormattedStay", "2.000,00", "3.000,00", {}, "2.000,00", "3.000,00"},
        Grenzfall{"BisAboveItsLimit",
                  "1,00",
                  "2.000.000,00",
                  {"Bis: '2.000.000,00' wurde zu '1.000.000,00' korrigiert"},
                  "1,00",
                  "1.000.000,00"},
        Grenzfall{"ZerosGoToTheLimits",
                  "0",
                  "0",
                  {"Von: '0' wurde zu '1,00' korrigiert", "Bis: '0' wurde zu '0,00' korrigiert"},
                  "1,00",
                  "0,00"},
        Grenzfall{"PlainNumbersAreFormatted",
                  "2000",
                  "2500,5",
                  {"Von: '2000' wurde zu '2.000,00' korrigiert", "Bis: '2500,5' wurde zu '2.500,50' korrigiert"},
                  "2.000,00",
                  "2.500,50"},
        Grenzfall{"EmptyStays", "", "", {}, "", ""},
        Grenzfall{
            "MinusIsRefused", "-100", "3.000,00", {"'-100' ist kein gültiger Gleitkommawert"}, "-100", "3.000,00"},
        Grenzfall{"LettersAreRefused",
                  "2000",
                  "1e5",
                  {"Von: '2000' wurde zu '2.000,00' korrigiert", "'1e5' ist kein gültiger Gleitkommawert"},
                  "2.000,00",
                  "1e5"},
        Grenzfall{"BlanksAreRefused", " 2000", "3000", {"' 2000' ist kein gültiger Gleitkommawert"}, " 2000", "3000"},
        Grenzfall{"PlusIsRefused", "+5", "3000", {"'+5' ist kein gültiger Gleitkommawert"}, "+5", "3000"},
        Grenzfall{
            "TwoCommasAreNoNumber", "1,2,3", "3000", {"'1,2,3' ist kein gültiger Gleitkommawert"}, "1,2,3", "3000"},
        Grenzfall{"ThreeDotsAreLimited",
                  "1.000.000.000,00",
                  "3.000,00",
                  {"Von: '1.000.000.000,00' wurde zu '1.000.000,00' korrigiert"},
                  "1.000.000,00",
                  "3.000,00"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zm
