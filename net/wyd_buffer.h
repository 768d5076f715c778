#pragma once
// A growable byte buffer with cheap removal from the front. The block grows in steps
// of 1024 bytes and never shrinks; sizes that would overflow are refused.
#include <cstddef>
#include <cstdint>
#include <memory>

class WydBuffer {
public:
    static constexpr size_t kStep = 1024;

    WydBuffer() = default;
    WydBuffer(const WydBuffer&) = delete;
    WydBuffer& operator=(const WydBuffer&) = delete;

    // Size 0; afterwards the capacity is at least one step.
    void Clear();

    size_t GetSize() const { return size_; }
    size_t GetCapacity() const { return capacity_; }
    uint8_t* GetData(size_t offset = 0) { return block_ ? block_.get() + offset : nullptr; }
    const uint8_t* GetData(size_t offset = 0) const { return block_ ? block_.get() + offset : nullptr; }

    // Grows to n rounded up to whole steps when n exceeds the capacity; answers the
    // new capacity, or 0 when nothing changed.
    size_t Reserve(size_t n);
    // Grows like Reserve when n exceeds the size and its rounding exceeds the capacity.
    size_t ReserveForSize(size_t n);

    // Both answer n, or 0 (and change nothing) when the new size would overflow.
    size_t Append(const void* source, size_t n);
    size_t Prepend(const void* source, size_t n);

    // Take up to n bytes from the front; nothing (0) when n exceeds the capacity.
    size_t Read(void* target, size_t n);
    size_t Discard(size_t n);

    // Makes the size n, keeping the bytes that were there; the bytes beyond them are
    // the caller's to write. Answers the data, or null (nothing changed) when n cannot
    // be reached.
    uint8_t* Resize(size_t n);
    // Makes the buffer a copy of the bytes, which may lie inside it.
    bool Assign(const uint8_t* source, size_t n);
    void Swap(WydBuffer& other) noexcept;

private:
    bool Grow(size_t n);

    std::unique_ptr<uint8_t[]> block_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
