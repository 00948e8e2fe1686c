// Internal to engine/tween: slots in fixed-size chunks, so a slot never moves once made. Callbacks
// run while the manager holds references into the pool; new tweens made by those callbacks may grow
// it without invalidating them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng::tween::detail {

template <class T> class SlotPool {
  public:
    T& operator[](uint32_t i) { return chunks_[i >> kShift][i & kMask]; }
    const T& operator[](uint32_t i) const { return chunks_[i >> kShift][i & kMask]; }

    // Slots made so far (free or in use).
    uint32_t Size() const { return size_; }
    uint32_t InUse() const { return size_ - static_cast<uint32_t>(free_.size()); }

    // Lowest free slots first after a grow; recently freed ones first otherwise (warm in cache).
    uint32_t Acquire() {
        if (free_.empty()) Grow(size_ + 1);
        uint32_t i = free_.back();
        free_.pop_back();
        return i;
    }
    void Release(uint32_t i) { free_.push_back(i); }
    void Reserve(uint32_t count) { Grow(count); }

  private:
    static constexpr uint32_t kShift = 6;
    static constexpr uint32_t kChunk = 1u << kShift;
    static constexpr uint32_t kMask = kChunk - 1;

    void Grow(uint32_t count) {
        while (size_ < count) {
            chunks_.push_back(std::make_unique<T[]>(kChunk));
            free_.reserve(size_ + kChunk);
            for (uint32_t k = kChunk; k-- > 0;)
                free_.push_back(size_ + k);
            size_ += kChunk;
        }
    }

    std::vector<std::unique_ptr<T[]>> chunks_;
    std::vector<uint32_t> free_;
    uint32_t size_ = 0;
};

} // namespace eng::tween::detail
