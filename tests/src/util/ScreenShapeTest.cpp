/*
 * Checks that each AspectRatio value converts to its own name and keeps its number.
 */
#include "src/util/ScreenShape.h"

#include <gtest/gtest.h>

namespace Halvio {
namespace {

// Stored keys are built from these names, so a wrong name orphans saved values.
TEST(AspectRatio, ToStringGivesTheValueNameAndNumbersOutsideTheList) {
    // The rows stand in the order of the enum's numbers, 0 to 8, because the loop counts along
    // with them; a new value belongs at its numeric place.
    const std::pair<AspectRatio, const char*> rows[] = {
        {AspectRatio::RATIO_9_16, "RATIO_9_16"},     {AspectRatio::RATIO_3_5, "RATIO_3_5"},
        {AspectRatio::RATIO_3_4, "RATIO_3_4"},       {AspectRatio::RATIO_2_3, "RATIO_2_3"},
        {AspectRatio::RATIO_5_8, "RATIO_5_8"},       {AspectRatio::RATIO_2_2, "RATIO_2_2"},
        {AspectRatio::RATIO_19x5_9, "RATIO_19x5_9"}, {AspectRatio::RATIO_IPADPRO11, "RATIO_IPADPRO11"},
        {AspectRatio::RATIO_20_9, "RATIO_20_9"},
    };
    int expectedNumber = 0;
    for (const auto& [ratio, name] : rows) {
        EXPECT_EQ(ToString(ratio), name);
        EXPECT_EQ(static_cast<int>(ratio), expectedNumber++) << name;
    }
    // A number without a name comes back as plain decimal text.
    EXPECT_EQ(ToString(static_cast<AspectRatio>(42)), "42");
}

} // namespace
} // namespace Halvio
