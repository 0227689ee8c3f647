#include "minnetto/YearSets.h"

#include <algorithm>
#include <array>

namespace zm {

namespace {

const std::array<YearSet, 0> kYearSets{};

} // namespace

std::span<const YearSet> yearSets() { return kYearSets; }

const YearSet* findYearSet(std::string_view text)
{
    const auto it = std::find_if(kYearSets.begin(), kYearSets.end(),
                                 [&](const YearSet& y) { return y.text == text; });
    return it == kYearSets.end() ? nullptr : &*it;
}

} // namespace zm
