#include "errors/Zitat.h"
#include "numtext/numtext.h"

#include "support/money_testing.h"

#include <gtest/gtest.h>

namespace zm::numtext {
namespace {

TEST(ParseCurrency, ReadsGermanDecimals)
{
    EXPECT_EQ(parseCurrency("2000,00"), 2000);
    EXPECT_EQ(parseCurrency("70"), 70);
    EXPECT_EQ(parseCurrency("-12,5"), -12.5_cur);
    EXPECT_EQ(parseCurrency(" 1234,565 "), 1234.565_cur);
    EXPECT_EQ(parseCurrency(",5"), 0.5_cur);
    EXPECT_EQ(parseCurrency("5,"), 5);
    EXPECT_EQ(parseCurrency("1,5E3"), 1500);
    EXPECT_EQ(parseCurrency("007,25"), 7.25_cur);
    EXPECT_EQ(parseCurrency("99999999999999,9999").raw(), 999999999999999999);
    EXPECT_EQ(parseCurrency("100000000000000,0001").raw(), 1000000000000000001);
    EXPECT_EQ(parseCurrency("922337203685477,5807").raw(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(parseCurrency("-922337203685477,5808").raw(), std::numeric_limits<std::int64_t>::min());
}

TEST(ParseCurrency, RoundsTheFifthDecimalTiesToEven)
{
    EXPECT_EQ(parseCurrency("0,00005").raw(), 0);
    EXPECT_EQ(parseCurrency("0,00015").raw(), 2);
    EXPECT_EQ(parseCurrency("0,000150001").raw(), 2);
    EXPECT_EQ(parseCurrency("0,00025").raw(), 2);
    EXPECT_EQ(parseCurrency("0,000250001").raw(), 3);
    EXPECT_EQ(parseCurrency("1E-9").raw(), 0);
}

TEST(ParseCurrency, RefusesEverythingElseWithTheGermanMessage)
{
    for (const char* text : {"", ",", "-", "abc", "1.000,00", "1,2,3", "12a", "1e", "++1", "1 2", "E5",
                             "922337203685477,5808", "1e30", "\xc3\xa4"}) {
        try {
            parseCurrency(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
        }
    }
}

TEST(ParseDouble, ReadsAndRefuses)
{
    EXPECT_EQ(parseDouble("1234,5"), 1234.5);
    EXPECT_EQ(parseDouble("-0,25"), -0.25);
    EXPECT_EQ(parseDouble("1e-400"), 0.0);
    EXPECT_THROW(parseDouble("1e400"), ConversionError);
    EXPECT_THROW(parseDouble("1.5"), ConversionError);
    EXPECT_THROW(parseDouble("inf"), ConversionError);
}

TEST(FormatMoney, GroupsThousands)
{
    EXPECT_EQ(formatMoney(2002.49_cur), "2.002,49");
    EXPECT_EQ(formatMoney(0), "0,00");
    EXPECT_EQ(formatMoney(1000000), "1.000.000,00");
    EXPECT_EQ(formatMoney(-1234.5_cur), "-1.234,50");
    EXPECT_EQ(formatMoney(0.005_cur), "0,01");
    EXPECT_EQ(formatMoney(Currency::fromRaw(-49)), "0,00");
    EXPECT_EQ(formatMoney(5), "5,00");
    EXPECT_EQ(formatMoney(45), "45,00");
    EXPECT_EQ(formatMoney(999.99_cur), "999,99");
    EXPECT_EQ(formatMoney(100000), "100.000,00");
    EXPECT_EQ(formatMoney(Currency::fromRaw(std::numeric_limits<std::int64_t>::min())), "-922.337.203.685.477,58");
}

TEST(FormatMask, FollowsTheMask)
{
    EXPECT_EQ(formatMask(2000, "#,##0.00"), "2.000,00");
    EXPECT_EQ(formatMask(2000, "#0.00"), "2000,00");
    EXPECT_EQ(formatMask(1234567.8, "#,#0.0"), "1.234.567,8");
    EXPECT_EQ(formatMask(1234567.8, "#0.0"), "1234567,8");
    EXPECT_EQ(formatMask(1.5, "#,###0.000"), "1,500");
    EXPECT_EQ(formatMask(0, "#,##0.00"), "0,00");
    EXPECT_EQ(formatMask(-0.001, "#0.00"), "0,00");
    EXPECT_EQ(formatMask(-1234.5, "#,##0.00"), "-1.234,50");
    EXPECT_EQ(formatMask(70, "#0"), "70");
    EXPECT_EQ(formatMask(1234, "#,##"), "1.234");
}

TEST(GeneralForm, ShortestWithFifteenDigits)
{
    EXPECT_EQ(generalForm(70.0), "70");
    EXPECT_EQ(generalForm(2000.5), "2000,5");
    EXPECT_EQ(generalForm(1000000.0), "1000000");
    EXPECT_EQ(generalForm(0.1 + 0.2), "0,3");
    EXPECT_EQ(generalForm(1e20), "1E20");
    EXPECT_EQ(generalForm(0.00001), "1E-5");
    EXPECT_EQ(generalForm(123456.5_cur), "123456,5");
    EXPECT_EQ(generalForm(-0.0001_cur), "-0,0001");
}

TEST(PunkteEntfernen, RemovesTheFirstTwoDots)
{
    EXPECT_EQ(PunkteEntfernen("1.000.000,00"), "1000000,00");
    EXPECT_EQ(PunkteEntfernen("1.000.000.000,00"), "1000000.000,00");
    EXPECT_EQ(PunkteEntfernen("2000,00"), "2000,00");
    EXPECT_EQ(removeDots("1.2.3.4.5.6", 4), "12345.6");
}

} // namespace
} // namespace zm::numtext

// How a message quotes an input; the escapes written out by hand from the
// bytes (UTF-8: no overlong forms, no surrogates).
TEST(Zitat, ShortensAndEscapes)
{
    struct Fall {
        std::string text, zitat;
    };
    std::string aeLang;
    for (int i = 0; i < 61; ++i)
        aeLang += "ä";
    const Fall faelle[] = {
        {"", ""},
        {"2.000,00", "2.000,00"},
        {std::string(60, 'x'), std::string(60, 'x')},
        {std::string(61, 'x'), std::string(60, 'x') + "…"},
        {aeLang, aeLang.substr(0, 120) + "…"},
        {"a\nb\x7f", "a\\x0Ab\\x7F"},
        {"\xc0\xaf", "\\xC0\\xAF"},
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"TV\xc3", "TV\\xC3"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(zm::Zitat(f.text), f.zitat) << f.text;
}
