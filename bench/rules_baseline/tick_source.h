#pragma once
// Where the rules engine reads the millisecond tick count (turns, think time, the
// start of a hand); tests drive a manual clock.
#include <cstdint>

namespace rules_baseline {

class CTickSource {
public:
    virtual ~CTickSource() = default;
    // Milliseconds since an arbitrary start, wrapping like the system tick count.
    virtual uint32_t Now() = 0;
};

class CSystemTicks : public CTickSource {
public:
    uint32_t Now() override;
};

// A clock that moves only when told.
class CManualTicks : public CTickSource {
public:
    explicit CManualTicks(uint32_t start = 1000) : now_(start) {}
    uint32_t Now() override { return now_; }
    void Set(uint32_t now) { now_ = now; }
    void Advance(uint32_t ms) { now_ += ms; }

private:
    uint32_t now_;
};

CTickSource& DefaultTicks();

// Milliseconds from start to now, as the tick counts wrap.
inline int TicksSince(uint32_t start, uint32_t now) { return static_cast<int>(now - start); }

}  // namespace rules_baseline
