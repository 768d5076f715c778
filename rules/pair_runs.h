#pragma once
// Runs of pairs along the tractor ladder, the shape a lead asks a follow to answer,
// and the best answer a set of pairs can give to it.
//
// With two decks a group is a pair, so a set of pairs of one class is a KindSet and
// a tractor is a run in it: kinds that each step directly onto the next. Several
// kinds can share a step of the trump ladder (the off-suit twos, the off-suit
// sevens), so runs branch there and the pairs of a hand can form runs in more than
// one way.
#include <cstdint>

#include "rules/trump_table.h"

inline constexpr int kMaxShapeParts = 16;

// The run whose top is the highest kind that tops a run of at least minLength; of
// it, the whole longest run below that top, or with wanted above 0 exactly wanted
// groups from its top (none when that run is shorter). Among equal runs the higher
// step is kept. 0 when there is none; length receives the groups.
KindSet HighestRun(const TrumpTable& table, KindSet pairs, int minLength, int wanted, int* length);

// The pairs broken up as the lead split does it: the highest tractor (at most 15
// groups) again and again, then the pairs left, highest first. Parts are appended
// to runs (their kinds) in that order; answers the number of parts.
int SplitPairs(const TrumpTable& table, KindSet pairs, int leastTractor, KindSet* runs, int capacity);

// What a lead asks of a follow: its tractors, longest first, then its pairs, each
// as its number of pairs. Single cards ask for nothing.
struct LeadShape {
    int parts = 0;
    int pairs = 0;                        // over all parts
    int leastTractor = 2;                 // shorter runs count as pairs
    uint8_t groups[kMaxShapeParts] = {};  // pairs of each part, in the order they are answered
};

LeadShape ShapeOfLead(const TrumpTable& table, KindSet leadPairs, int leastTractor);

// The best answer of a set of pairs of the lead's class to the shape. Each part is
// answered in turn by the longest run the pairs still hold up to what the part
// still needs, then by shorter runs, then by pairs, until the part is answered or no
// pair is left; the answer is the lengths taken, in that order, and one answer is
// better than another when its lengths are larger at the first place they differ.
// Where several runs of that length could be taken, every way is tried.
//
// Value packs the lengths four bits each from the top, so that values compare like
// the answers; a follow gives what the lead asks exactly when its pairs answer as
// well as the hand's. Best also names the pairs of one best answer: the choice the
// lead split of what is left would make wherever that choice is among the best.
uint64_t AnswerValue(const TrumpTable& table, const LeadShape& shape, KindSet pairs);
KindSet BestAnswer(const TrumpTable& table, const LeadShape& shape, KindSet pairs);
