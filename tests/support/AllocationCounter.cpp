// The replacement lives alone in this file: when the allocating code and the definitions share a
// translation unit, GCC's -O2 inlining pairs operator delete's free() with the new-expression and
// reports -Wmismatched-new-delete. Every form is replaced, so that whatever allocates (a driver's
// C++ runtime too) frees through the same malloc/free pair.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int> gOpenWindows{0};
std::atomic<long> gAllocations{0};

void Note() {
    if (gOpenWindows.load(std::memory_order_relaxed) > 0)
        gAllocations.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t size) noexcept {
    Note();
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    Note();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a whole number of alignments.
    const std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded ? rounded : align);
}

// Like the library's operator new: ask the new-handler for memory until it gives up.
template <class Try> void* AllocateOrThrow(Try attempt) {
    for (;;) {
        if (void* p = attempt()) return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

} // namespace

namespace eng::test {

AllocationWindow::AllocationWindow() : start_(gAllocations.load()) {
    gOpenWindows.fetch_add(1);
}

AllocationWindow::~AllocationWindow() {
    gOpenWindows.fetch_sub(1);
}

long AllocationWindow::Count() const {
    return gAllocations.load() - start_;
}

long AllocationsDuring(const std::function<void()>& work) {
    AllocationWindow window;
    work();
    return window.Count();
}

} // namespace eng::test

void* operator new(std::size_t size) {
    return AllocateOrThrow([size] { return Allocate(size); });
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow([size] { return Allocate(size); });
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateOrThrow([size, a] { return AllocateAligned(size, a); });
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateOrThrow([size, a] { return AllocateAligned(size, a); });
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
