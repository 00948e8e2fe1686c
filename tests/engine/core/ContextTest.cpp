#include "engine/core/Context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace eng;

// Tests used to dangle Current() when a fixture's context outlived a context made inside the test
// body, or when contexts were kept in containers and destroyed in another order.
TEST(ContextCurrent, FallsBackToTheNewestSurvivorWhateverOrderContextsDieIn) {
    constexpr int kCount = 4;
    std::array<int, kCount> order{};
    std::iota(order.begin(), order.end(), 0);
    int orders = 0;
    do {
        SCOPED_TRACE(::testing::PrintToString(order));
        ASSERT_EQ(Context::CurrentOrNull(), nullptr);
        std::array<std::unique_ptr<Context>, kCount> live;
        for (int i = 0; i < kCount; ++i) {
            live[i] = std::make_unique<Context>(static_cast<uint64_t>(i + 1));
            EXPECT_EQ(&Context::Current(), live[i].get());
        }
        for (int victim : order) {
            live[victim].reset();
            Context* newest = nullptr;
            for (auto& c : live)
                if (c) newest = c.get();
            EXPECT_EQ(Context::CurrentOrNull(), newest);
            // The survivor is usable, not just a matching address.
            if (newest) {
                EXPECT_EQ(Context::Current().GetTime().FrameCount(), 0);
            }
        }
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 24);
}

TEST(ContextCurrent, ContextsMadeAfterAnOutOfOrderDeathBecomeCurrentAndUnlinkCleanly) {
    auto a = std::make_unique<Context>(1);
    auto b = std::make_unique<Context>(2);
    a.reset(); // the older one dies first
    {
        Context c(3);
        EXPECT_EQ(&Context::Current(), &c);
    }
    EXPECT_EQ(&Context::Current(), b.get());
    b.reset();
    EXPECT_EQ(Context::CurrentOrNull(), nullptr);
    EXPECT_THROW(Context::Current(), std::logic_error);
}
