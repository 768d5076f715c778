// Throws: whether a lead of several combinations stands, the cards that replace a
// failed one, the table's check of every play and the sort order of card ids.
#include <algorithm>

#include "bench/rules_baseline/card_lists.h"
#include "bench/rules_baseline/trick_rules.h"

namespace rules_baseline {

// Asks whether any single card in the hands beats this kind, however many copies the throw has of
// it. CheckThrow passes hands already reduced to the throw's class, so other suits can't count.
// Kinds start at 1; slot 0 is not read.
int CTrickRules::KindBeatenBySingle(int kind, int thrower, const CardCounts* hands, int includeThrower,
                                    int trumpSuit, int trumpRank) {
    for (int c = 0; c < chairCount_; ++c) {
        if (c == thrower && !includeThrower) continue;
        for (int other = 1; other < countSlots_; ++other)
            if (hands[c][static_cast<size_t>(other)] > 0 &&
                CompareCards(kind, other, 1, 0, trumpSuit, trumpRank) == -1)
                return 1;
    }
    return 0;
}

// Splits the throw into its combinations and looks in the hands for a higher one of the same
// shape. List 0 holds singles, list 1 pairs, and from 2 on the index is the shortest tractor
// length searched for.
int CTrickRules::ThrowComponentsBeaten(const CardCounts& throwCounts, int cls, int thrower,
                                       const CardCounts* hands, int skipThrower, CardCounts* lastBeaten,
                                       int trumpSuit, int trumpRank) {
    CombinationLists lists;
    SplitCombinations(throwCounts, cls, lists, trumpSuit, trumpRank);
    int beaten = 0;
    // Runs from the long tractors down to the singles and doesn't stop at the first hit, so
    // lastBeaten ends up with a beaten combination from the lowest list that has one. That is the
    // one CheckThrow forces.
    for (int list = kCombinationLists - 1; list >= 0; --list) {
        for (const CardCounts& component : lists[static_cast<size_t>(list)]) {
            bool beats = false;
            for (int c = 0; c < chairCount_ && !beats; ++c) {
                if (c == thrower && skipThrower) continue;
                // A fresh copy for each test, so whatever a search does to the hand can't affect
                // the next combination.
                CardCounts hand = hands[c];
                CardCounts found{};
                if (list >= 2) {
                    int length = 0;
                    beats = FindTractor(list, 2, hand, cls, found, 0, &length, trumpSuit, trumpRank) &&
                            CompareTractors(component, found, trumpSuit, trumpRank) < 0;
                } else if (list == 1) {
                    beats = FindGroup(2, hand, cls, found, 0, trumpSuit, trumpRank) &&
                            CompareGroups(component, found, trumpSuit, trumpRank) < 0;
                } else {
                    // For a single only the best card of the hand matters: if that one doesn't
                    // beat it, no other does. A negative kind means there is no card to compare.
                    const int kind = HighestKind(component, 0, trumpSuit, trumpRank);
                    CardCounts single{};
                    for (int k = 1; k < countSlots_; ++k)
                        if (hand[static_cast<size_t>(k)] > 0) single[static_cast<size_t>(k)] = 1;
                    const int best = HighestKind(single, 0, trumpSuit, trumpRank);
                    beats = kind >= 0 && best >= 0 && CompareCards(kind, best, 1, 0, trumpSuit, trumpRank) == -1;
                }
            }
            if (beats) {
                beaten = 1;
                if (lastBeaten) *lastBeaten = component;
            }
        }
    }
    return beaten;
}

// Without force it returns 1 if the throw stands and 0 if it is beaten. With force it doesn't
// judge the throw but writes the replacement cards to out and returns 1. Missing hands, or a throw
// without a single suit class, return 0 with out empty.
int CTrickRules::CheckThrow(const CardCounts& throwCounts, int thrower, const CardCounts* hands, int force,
                            CardId* out, int trumpSuit, int trumpRank) {
    if (out) ClearIdList(out, kPlaySlots);
    if (!hands) return 0;
    const int cls = GetCountsSuitClass(throwCounts, trumpSuit, trumpRank);
    if (cls < 0) return 0;

    // Only cards of the throw's class can beat it; the thrower's hand without the throw.
    CardCounts work[kMaxChairs];
    for (int c = 0; c < chairCount_; ++c) work[c] = ClassOnly(hands[c], cls, trumpSuit, trumpRank);
    // The thrown cards are taken out of the thrower's hand, since otherwise the throw could be
    // beaten by its own cards.
    if (IsValidChair(thrower))
        for (int k = 0; k < countSlots_; ++k)
            work[thrower][static_cast<size_t>(k)] =
                std::max(0, work[thrower][static_cast<size_t>(k)] - throwCounts[static_cast<size_t>(k)]);
    const int skipThrower = HasRuleOption(OPT_THROW_SKIP_THROWER) ? 1 : 0;

    if (!force) {
        // This option is stricter than the combination check: a pair in the throw already fails if
        // someone holds one higher card of the suit, even without a pair.
        if (HasRuleOption(OPT_THROW_CHECK_SINGLES)) {
            for (int kind = 1; kind < countSlots_; ++kind)
                if (throwCounts[static_cast<size_t>(kind)] > 0 &&
                    KindBeatenBySingle(kind, thrower, work, !skipThrower, trumpSuit, trumpRank))
                    return 0;
            return 1;
        }
        // With two decks the groups are pairs only, so the pass that takes tractors
        // before groups size by size finds the same combinations as this one.
        return ThrowComponentsBeaten(throwCounts, cls, thrower, work, skipThrower, nullptr, trumpSuit, trumpRank)
                   ? 0
                   : 1;
    }

    // The cards that must be played instead; every chair's hand counts here.
    CardCounts forced{};
    // Picks one kind among those that a single card beats. Option 0x400 takes the lowest of them;
    // 0x200 takes the one with the most copies and, on a tie, the higher. With neither option the
    // last one in slot order wins, because later hits replace earlier ones.
    if (HasRuleOption(OPT_THROW_FORCE_SINGLE)) {
        int chosen = -1;
        for (int kind = 1; kind < countSlots_; ++kind) {
            const int copies = throwCounts[static_cast<size_t>(kind)];
            if (copies <= 0 || !KindBeatenBySingle(kind, thrower, work, 1, trumpSuit, trumpRank)) continue;
            if (chosen < 0) {
                chosen = kind;
            } else if (HasRuleOption(OPT_THROW_FORCE_0x400)) {
                if (KindBelow(kind, chosen, trumpSuit, trumpRank)) chosen = kind;
            } else if (HasRuleOption(OPT_THROW_FORCE_0x200)) {
                const int best = throwCounts[static_cast<size_t>(chosen)];
                if (copies > best || (copies == best && KindBelow(chosen, kind, trumpSuit, trumpRank))) chosen = kind;
            } else {
                chosen = kind;
            }
        }
        // If no kind is beaten, the lowest card of the throw is forced, so out still gets a card.
        if (chosen < 0) chosen = LowestKind(throwCounts, 0, trumpSuit, trumpRank);
        // Only one copy is forced, even if the throw held a pair of that kind; the fallback of the
        // combination branch below forces all its copies.
        if (chosen >= 0) forced[static_cast<size_t>(chosen)] = 1;
    } else if (!ThrowComponentsBeaten(throwCounts, cls, thrower, work, 0, &forced, trumpSuit, trumpRank)) {
        const int lowest = LowestKind(throwCounts, 0, trumpSuit, trumpRank);
        if (lowest >= 0) forced[static_cast<size_t>(lowest)] = throwCounts[static_cast<size_t>(lowest)];
    }
    // Turns the kinds back into card ids for the thrower's chair.
    if (out) CountsToChairIds(forced, out, thrower);
    return 1;
}

int CTrickRules::CheckThrowIds(const CardId* ids, int n, int thrower, const CardCounts* hands, int force,
                               CardId* out, int trumpSuit, int trumpRank) {
    CardCounts counts{};
    IdsToCounts(ids, n, counts);
    return CheckThrow(counts, thrower, hands, force, out, trumpSuit, trumpRank);
}

// Returns 1 for a legal play, 0 for a refused one with out left empty, and -1 for a beaten throw,
// with the cards to be played instead in out. out is cleared before ids is read, so the two must
// not share a buffer.
int CTrickRules::ValidatePlay(int chair, const CardId* ids, int n, int /*reserved*/, CardId* out) {
    if (out) ClearIdList(out, kPlaySlots);
    if (!ids || n <= 0) return 0;
    const int slots = std::min(n, kPlaySlots);
    // Only the chair whose turn it is, and only cards it holds (each once, at least one).
    if (!IsValidChair(chair) || chair != currentChair_) return 0;
    // A longer list is accepted only if no cards lie beyond kPlaySlots; otherwise they would be
    // dropped silently.
    if (CountListIds(ids, n) != CountListIds(ids, slots)) return 0;
    if (!ChairHoldsCardList(chair, ids, slots)) return 0;
    // Closes gaps between the cards, so the checks below and the caller's copy see the cards at
    // the front and empty slots behind.
    CardId play[kPlaySlots];
    ClearIdList(play, kPlaySlots);
    int count = 0;
    for (int i = 0; i < slots; ++i)
        if (ids[i] >= 0) play[count++] = ids[i];

    // The first play of a trick is free in suit but must form a known type; later plays are
    // checked against the lead's class and count and the chair's hand.
    if (trickPlays_ == 0) {
        const PlayType type = GetPlayType(play, kPlaySlots, trumpSuit_, trumpRank_);
        if (type == PLAY_NONE) return 0;
        if (type == PLAY_THROW) {
            if (!HasRuleOption(OPT_ALLOW_THROW)) return 0;
            // A throw must keep to one suit class; there is nothing to force otherwise.
            if (CountSuitClasses(play, kPlaySlots, trumpSuit_, trumpRank_) != 1) return 0;
            // The first call only judges the throw. The second runs with force and fills out, so
            // the caller gets the replacement along with the -1.
            if (!CheckThrowIds(play, kPlaySlots, chair, counts_, 0, nullptr, trumpSuit_, trumpRank_)) {
                CheckThrowIds(play, kPlaySlots, chair, counts_, 1, out, trumpSuit_, trumpRank_);
                return -1;
            }
        }
    } else {
        CardId hand[kPlaySlots];
        GetChairHandIds(chair, hand, kPlaySlots);
        if (!CheckFollow(hand, kPlaySlots, play, count, leadClass_, leadCount_, playCards_[0], trumpSuit_,
                         trumpRank_))
            return 0;
    }
    // Hands back the compacted cards, not the list as it came in.
    if (out) std::copy(play, play + kPlaySlots, out);
    return 1;
}

// CompareCardIds can call two cards of different suits equal; the suit then decides, so that a
// sorted hand keeps its suits together.
int CTrickRules::SortCompareIds(CardId a, CardId b, int trumpSuit, int trumpRank) {
    const int order = CompareCardIds(a, b, 0, 0, trumpSuit, trumpRank);
    if (order != 0) return order;
    const int suitA = GetCardSuit(a);
    const int suitB = GetCardSuit(b);
    return suitA > suitB ? 1 : suitA < suitB ? -1 : 0;
}

}  // namespace rules_baseline
