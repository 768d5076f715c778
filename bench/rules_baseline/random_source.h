#pragma once
// The one source of randomness of the rules engine. Every draw (chairs, dice, deck
// order, trump suits, invented seats) goes through a CRandomSource so that tests can
// fix the seed; the default source is seeded once from the system.
#include <cstdint>
#include <mutex>
#include <random>

namespace rules_baseline {

class CRandomSource {
public:
    virtual ~CRandomSource() = default;
    virtual uint32_t NextU32() = 0;
    // Uniform in 0..n-1 without modulo bias; 0 when n is not above 0.
    int Below(int n);
};

// Mersenne twister: the standard fixes its output, so a seed gives the same
// numbers with every compiler and library.
class CSeededRandom : public CRandomSource {
public:
    explicit CSeededRandom(uint32_t seed) : engine_(seed) {}
    // Seeded from the system's random bytes.
    CSeededRandom();
    uint32_t NextU32() override;

private:
    std::mutex mutex_;  // the default source may be shared by several tables
    std::mt19937 engine_;
};

// The process-wide source used when a table has none of its own.
CRandomSource& DefaultRandom();

}  // namespace rules_baseline
