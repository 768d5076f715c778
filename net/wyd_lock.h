#pragma once
// The library's critical section and its scoped guards.
#include <atomic>
#include <cstdint>

#include "platform/core/lock.h"

class CWydLock {
public:
    CWydLock() = default;
    CWydLock(const CWydLock&) = delete;
    CWydLock& operator=(const CWydLock&) = delete;

    void Lock() { section_.lock(); }
    void Unlock() { section_.unlock(); }
    platform::CriticalSection& Section() { return section_; }

private:
    platform::CriticalSection section_;
};

// Holds a critical section from construction to destruction.
class CWydAutoLock {
public:
    explicit CWydAutoLock(platform::CriticalSection& section) : section_(&section) { section_->lock(); }
    explicit CWydAutoLock(CWydLock& lock) : CWydAutoLock(lock.Section()) {}
    ~CWydAutoLock() { section_->unlock(); }
    CWydAutoLock(const CWydAutoLock&) = delete;
    CWydAutoLock& operator=(const CWydAutoLock&) = delete;

private:
    platform::CriticalSection* section_;
};

// Counts itself in a shared counter for as long as it lives.
class CWydAutoCounter {
public:
    explicit CWydAutoCounter(std::atomic<int32_t>& counter) : counter_(&counter) { counter_->fetch_add(1); }
    ~CWydAutoCounter() { counter_->fetch_sub(1); }
    CWydAutoCounter(const CWydAutoCounter&) = delete;
    CWydAutoCounter& operator=(const CWydAutoCounter&) = delete;

private:
    std::atomic<int32_t>* counter_;
};
