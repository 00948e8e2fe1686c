/*
 * Checks the life of a scratch folder from creation to removal, and the file helpers along the
 * way.
 */
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace eng::test {
namespace {

TEST(ScratchDir, EachIsFreshNamedAfterItsTestAndRemovedWithItsContent) {
    // Declared outside the block so the paths can still be checked once both folders are
    // destroyed.
    std::string first, second;
    {
        ScratchDir a, b;
        first = a.Path();
        second = b.Path();
        EXPECT_NE(first, second);
        EXPECT_NE(first.find("ScratchDir.EachIsFresh"), std::string::npos) << first;
        EXPECT_TRUE(a.Names().empty());

        std::filesystem::create_directories(a.File("nested/deeper"));
        // The explicit length keeps the zero byte; from the bare literal the string would end
        // after "a".
        WriteBytes(a.File("nested/deeper/x.bin"), std::string("a\0b", 3));
        WriteBytes(a.File("top.txt"), "top");
        EXPECT_EQ(ReadBytes(a.File("nested/deeper/x.bin")), std::string("a\0b", 3));
        // Only the top level is listed, so x.bin does not appear.
        EXPECT_EQ(a.Names(), (std::vector<std::string>{"nested", "top.txt"}));
        EXPECT_TRUE(b.Names().empty()) << "folders do not share content";
    }
    EXPECT_FALSE(Exists(first));
    EXPECT_FALSE(Exists(second));
    EXPECT_EQ(ReadBytes(first + "/top.txt"), "") << "a missing file reads as empty";
}

} // namespace
} // namespace eng::test
