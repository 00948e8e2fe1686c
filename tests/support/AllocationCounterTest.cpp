// The counter is what every allocation budget rests on: a form of operator new it misses would
// let a per-frame allocation through, and a form it replaces without its matching delete would
// corrupt the heap (AddressSanitizer and the optimised build's -Wmismatched-new-delete see that).
#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace eng::test {
namespace {

// The optimiser may drop a new/delete pair whose pointer never escapes; this keeps it.
void* volatile gSink = nullptr;
template <class T> T* Keep(T* p) {
    gSink = p;
    return p;
}

struct alignas(64) Wide {
    char bytes[64];
};

struct Form {
    const char* name;
    std::function<void()> allocateAndFree;
};

TEST(AllocationCounter, CountsEveryFormOfOperatorNew) {
    const std::vector<Form> forms = {
        {"new T", [] { delete Keep(new int(1)); }},
        {"new T[]", [] { delete[] Keep(new int[3]); }},
        {"nothrow new T", [] { delete Keep(new (std::nothrow) int(1)); }},
        {"nothrow new T[]", [] { delete[] Keep(new (std::nothrow) int[3]); }},
        {"aligned new T", [] { delete Keep(new Wide{}); }},
        {"aligned new T[]", [] { delete[] Keep(new Wide[3]); }},
        {"aligned nothrow new T", [] { delete Keep(new (std::nothrow) Wide{}); }},
        {"operator new(0)", [] { ::operator delete(Keep(::operator new(0))); }},
        {"std::string", [] { Keep(std::string(100, 'x').data()); }},
    };
    for (const Form& f : forms)
        EXPECT_EQ(AllocationsDuring(f.allocateAndFree), 1) << f.name;
}

TEST(AllocationCounter, AlignedAllocationsHonourTheirAlignment) {
    for (int i = 0; i < 8; ++i) {
        auto p = std::make_unique<Wide>();
        Keep(p.get());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p.get()) % alignof(Wide), 0u);
    }
}

TEST(AllocationCounter, CountsOtherThreadsAndNestedWindows) {
    std::atomic<bool> go{false}, done{false};
    // Started before the window opens, so only its one allocation falls inside it.
    std::thread worker([&] {
        while (!go)
            std::this_thread::yield();
        Keep(std::make_unique<int>(1).get());
        done = true;
    });
    {
        AllocationWindow outer;
        go = true;
        while (!done)
            std::this_thread::yield();
        EXPECT_EQ(outer.Count(), 1) << "an allocation on another thread counts";
        {
            AllocationWindow inner;
            Keep(std::make_unique<int>(2).get());
            EXPECT_EQ(inner.Count(), 1);
        }
        EXPECT_EQ(outer.Count(), 2) << "nested windows both count";
    }
    worker.join();
}

} // namespace
} // namespace eng::test
