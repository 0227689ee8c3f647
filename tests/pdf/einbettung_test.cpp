#include "pdf/Einbettung.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace zm::pdf {
namespace {

// The files as committed in data/pdf/: the program carries them unchanged.
std::string liesDaten(const std::string& name)
{
    std::ifstream f(std::string(MN_PDF_DATEN) + "/" + name, std::ios::binary);
    EXPECT_TRUE(f) << name;
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(Einbettung, SchriftprogrammIstDieTeilmenge)
{
    const std::string_view schrift = Schriftprogramm();
    // A TrueType file starts with the sfnt version 1.0.
    ASSERT_GE(schrift.size(), 4u);
    EXPECT_EQ(schrift.substr(0, 4), std::string_view("\x00\x01\x00\x00", 4));
    EXPECT_EQ(schrift, liesDaten("MindestnettoSans.ttf"));
}

TEST(Einbettung, FarbprofilIstEinRgbBildschirmprofil)
{
    const std::string_view profil = Farbprofil();
    // ICC.1 header: size, class at 12, colour space at 16, 'acsp' at 36.
    ASSERT_GE(profil.size(), 128u);
    const auto zahl = [&](std::size_t i) {
        return static_cast<unsigned char>(profil[i]) << 24 | static_cast<unsigned char>(profil[i + 1]) << 16
               | static_cast<unsigned char>(profil[i + 2]) << 8 | static_cast<unsigned char>(profil[i + 3]);
    };
    EXPECT_EQ(static_cast<std::size_t>(zahl(0)), profil.size());
    EXPECT_EQ(profil.substr(12, 4), "mntr");
    EXPECT_EQ(profil.substr(16, 4), "RGB ");
    EXPECT_EQ(profil.substr(36, 4), "acsp");
    EXPECT_EQ(profil, liesDaten("sRGB.icc"));
    EXPECT_EQ(FarbprofilName(), "sRGB IEC61966-2.1");
}

TEST(Einbettung, SchriftNameMitEtikett)
{
    const std::string name(SchriftName());
    EXPECT_TRUE(std::regex_match(name, std::regex("[A-Z]{6}\\+MindestnettoSans"))) << name;
}

} // namespace
} // namespace zm::pdf
