/*
 * Keeps the bytes in one heap block, of which the first size_ are in use, and routes each
 * allocation through Grow. Append, Prepend and Resize compare the wanted size with the capacity
 * and grow only when it does not fit. Taking bytes from the front slides the rest down, so the
 * data starts at the block's first byte. A growth replaces the block, so pointers obtained earlier
 * become stale.
 */
#include "net/wyd_buffer.h"

#include <cstring>
#include <limits>
#include <utility>

namespace {

// n rounded up to whole steps, or 0 when that does not fit in a size_t.
size_t RoundToStep(size_t n) {
    constexpr size_t kMax = std::numeric_limits<size_t>::max() - (WydBuffer::kStep - 1);
    if (n > kMax) return 0;
    // 1 becomes 1024, 1024 stays 1024 and 1025 becomes 2048; 0 stays 0, which Grow treats like an
    // overflow.
    return (n + WydBuffer::kStep - 1) / WydBuffer::kStep * WydBuffer::kStep;
}

}  // namespace

void WydBuffer::Clear() {
    size_ = 0;
    if (!block_) Reserve(kStep);
}

bool WydBuffer::Grow(size_t n) {
    const size_t rounded = RoundToStep(n);
    if (rounded == 0) return false;
    // The old block stays in place until the copy is done, so a throwing allocation leaves the
    // buffer as it was.
    auto bigger = std::make_unique<uint8_t[]>(rounded);
    if (size_ > 0) std::memcpy(bigger.get(), block_.get(), size_);
    block_ = std::move(bigger);
    capacity_ = rounded;
    return true;
}

size_t WydBuffer::Reserve(size_t n) {
    if (n <= capacity_ || !Grow(n)) return 0;
    return capacity_;
}

size_t WydBuffer::ReserveForSize(size_t n) {
    if (n <= size_ || RoundToStep(n) <= capacity_) return 0;
    return Reserve(n);
}

size_t WydBuffer::Append(const void* source, size_t n) {
    if (n == 0) return 0;
    // Tested by subtraction, because size_ + n could itself wrap.
    if (n > std::numeric_limits<size_t>::max() - size_) return 0;
    if (size_ + n > capacity_ && !Grow(size_ + n)) return 0;
    std::memcpy(block_.get() + size_, source, n);
    size_ += n;
    return n;
}

size_t WydBuffer::Prepend(const void* source, size_t n) {
    if (n == 0) return 0;
    if (n > std::numeric_limits<size_t>::max() - size_) return 0;
    if (size_ + n > capacity_ && !Grow(size_ + n)) return 0;
    // The old bytes move up by n within the same block, so the ranges may overlap and memcpy would
    // not do.
    std::memmove(block_.get() + n, block_.get(), size_);
    std::memcpy(block_.get(), source, n);
    size_ += n;
    return n;
}

size_t WydBuffer::Read(void* target, size_t n) {
    // The limit is the capacity, not the size: with 10 bytes in a block of 1024, asking for 500
    // takes 10, asking for 2000 takes none.
    if (n > capacity_) return 0;
    const size_t taken = n < size_ ? n : size_;
    if (taken > 0) std::memcpy(target, block_.get(), taken);
    return Discard(taken);
}

size_t WydBuffer::Discard(size_t n) {
    if (n > capacity_) return 0;
    const size_t taken = n < size_ ? n : size_;
    if (taken == 0) return 0;
    std::memmove(block_.get(), block_.get() + taken, size_ - taken);
    size_ -= taken;
    return taken;
}

uint8_t* WydBuffer::Resize(size_t n) {
    if (n > capacity_ && !Grow(n)) return nullptr;
    // Resize(0) on a new buffer still allocates a step, so that null can only mean failure.
    if (!block_ && !Grow(kStep)) return nullptr;
    size_ = n;
    return block_.get();
}

bool WydBuffer::Assign(const uint8_t* source, size_t n) {
    const uint8_t* data = block_.get();
    if (data && source >= data && source < data + capacity_) {
        // The bytes lie inside this block: move them to the front.
        std::memmove(block_.get(), source, n);
        size_ = n;
        return true;
    }
    uint8_t* target = Resize(n);
    if (!target) return false;
    if (n > 0) std::memcpy(target, source, n);
    return true;
}

void WydBuffer::Swap(WydBuffer& other) noexcept {
    std::swap(block_, other.block_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
}
