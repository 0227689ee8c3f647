#pragma once
// Readable, stable names for parameterised tests: gtest and CTest take only
// letters, digits and "_".

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// Letters and digits stay, every other run of characters becomes one "_",
// a leading "-" reads "minus" ("-1.2350" gives "minus1_2350").
inline std::string testName(std::string_view text)
{
    std::string name;
    if (!text.empty() && text.front() == '-') {
        name = "minus";
        text.remove_prefix(1);
    }
    bool trenner = false;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (trenner && !name.empty())
                name += '_';
            name += c;
            trenner = false;
        } else {
            trenner = true;
        }
    }
    return name.empty() ? "leer" : name;
}

} // namespace testing_support
