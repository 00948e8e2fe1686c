// Counts calls of operator new, in every form and on every thread, while a window is open.
//
// A test binary that links test_support_allocations has the global operator new/delete replaced
// by a malloc/free pair that counts; with no window open it is a plain pass-through, so the rest
// of the binary's tests are unaffected. Only allocation budget tests link it: the replacement
// hides AddressSanitizer's own new/delete mismatch checks in that binary.
//
//   eng::test::AllocationWindow w;
//   world.Frame(kStep);
//   EXPECT_EQ(w.Count(), 0);
#pragma once

#include <functional>

namespace eng::test {

// Opens a counting window for its lifetime. Windows may nest and overlap; each counts every
// allocation made while it is open.
class AllocationWindow {
  public:
    AllocationWindow();
    ~AllocationWindow();
    AllocationWindow(const AllocationWindow&) = delete;
    AllocationWindow& operator=(const AllocationWindow&) = delete;

    // Allocations since this window opened.
    long Count() const;

  private:
    long start_;
};

// Allocations made while `work` ran.
long AllocationsDuring(const std::function<void()>& work);

} // namespace eng::test
