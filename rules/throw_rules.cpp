// Throws: whether a lead of several combinations stands, the cards that replace a
// failed one, the table's check of every play and the sort order of card ids.
#include <algorithm>
#include <bit>

#include "rules/card_lists.h"
#include "rules/trick_rules.h"

// Judges plays and settles what becomes of a lead of several combinations. ValidatePlay has
// ReadPlay turn raw ids into a checked play, then JudgePlay answers 1 for legal, 0 for refused and
// -1 for a failed throw, in which case the cards to play instead are handed back. CheckThrow tests
// a throw on hands cut down to its suit class, either card by card through BeatenBySingle or
// combination by combination through ThrowComponentsBeaten. A throw fails when a hand that counts
// can beat one of its parts.
bool CTrickRules::BeatenBySingle(const TrumpTable& table, int place, int thrower, const KindSet* held,
                                 bool includeThrower) {
    for (int c = 0; c < chairCount_; ++c) {
        if (c == thrower && !includeThrower) continue;
        if (table.beatenBy[0][place] & held[c]) return true;
    }
    return false;
}

// Answers 1 when at least one combination of the throw is beaten. The walk goes from tractors
// through groups to singles and does not stop at the first hit, so lastBeaten ends up with the
// last one found: if a pair and a single are both beaten, it holds the single. The hands must
// already be limited to class cls, because the single test takes the highest card of the whole
// hand.
int CTrickRules::ThrowComponentsBeaten(const CardCounts& throwCounts, int cls, int thrower,
                                       const CardCounts* hands, int skipThrower, CardCounts* lastBeaten,
                                       int trumpSuit, int trumpRank) {
    CombinationLists lists;
    SplitCombinations(throwCounts, cls, lists, trumpSuit, trumpRank);
    int beaten = 0;
    for (int list = kCombinationLists - 1; list >= 0; --list) {
        for (int index = 0; index < lists.Count(list); ++index) {
            const CardCounts component = lists.Entry(list, index);
            bool beats = false;
            for (int c = 0; c < chairCount_ && !beats; ++c) {
                if (c == thrower && skipThrower) continue;
                CardCounts hand = hands[c];
                CardCounts found{};
                if (list >= 2) {
                    int length = 0;
                    // A tractor with fewer cards than the component cannot beat it, as
                    // CompareTractors answers 1 for that.
                    beats = FindTractor(list, 2, hand, cls, found, 0, &length, trumpSuit, trumpRank) &&
                            CompareTractors(component, found, trumpSuit, trumpRank) < 0;
                } else if (list == 1) {
                    beats = FindGroup(2, hand, cls, found, 0, trumpSuit, trumpRank) &&
                            CompareGroups(component, found, trumpSuit, trumpRank) < 0;
                } else {
                    const int kind = HighestKind(component, 0, trumpSuit, trumpRank);
                    const int best = HighestKind(hand, 0, trumpSuit, trumpRank);
                    // A hand left without cards of the class has no highest kind and so cannot
                    // beat the single.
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

// With force 0 the answer tells whether the throw stands; otherwise the answer is 1 and out
// receives the cards that replace it. Missing hands or a throw without a suit class answer 0 in
// both modes, with out already emptied.
int CTrickRules::CheckThrow(const CardCounts& throwCounts, int thrower, const CardCounts* hands, int force,
                            CardId* out, int trumpSuit, int trumpRank) {
    if (out) ClearIdList(out, kPlaySlots);
    if (!hands) return 0;
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    const int cls = GetCountsSuitClass(throwCounts, trumpSuit, trumpRank);
    if (cls < 0) return 0;

    // Only cards of the throw's class can beat it; the thrower's hand without the throw.
    CardCounts work[kMaxChairs];
    KindSet held[kMaxChairs] = {};
    for (int c = 0; c < chairCount_; ++c) {
        work[c] = ClassOnly(hands[c], cls, trumpSuit, trumpRank);
        // Cards being thrown must not count against their own throw: holding two of a kind and
        // throwing one leaves one. The floor of 0 covers a throw with more copies than the hand
        // has.
        if (c == thrower)
            for (int k = 0; k < countSlots_; ++k)
                work[c][static_cast<size_t>(k)] = std::max(0, work[c][static_cast<size_t>(k)] - throwCounts[static_cast<size_t>(k)]);
        held[c] = KindsWithCopies(table, work[c], table.ClassKinds(cls), 1);
    }
    const bool skipThrower = HasRuleOption(OPT_THROW_SKIP_THROWER);

    if (!force) {
        // Each kind is tested as a single, whatever its copies, so a thrown pair fails when
        // another chair holds one higher card of the class.
        if (HasRuleOption(OPT_THROW_CHECK_SINGLES)) {
            for (int kind = 1; kind < countSlots_; ++kind)
                if (throwCounts[static_cast<size_t>(kind)] > 0 &&
                    BeatenBySingle(table, table.PlaceOfKind(kind), thrower, held, !skipThrower))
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
    if (HasRuleOption(OPT_THROW_FORCE_SINGLE)) {
        int chosen = -1;
        for (int kind = 1; kind < countSlots_; ++kind) {
            const int copies = throwCounts[static_cast<size_t>(kind)];
            if (copies <= 0 || !BeatenBySingle(table, table.PlaceOfKind(kind), thrower, held, true)) continue;
            // Suppose the beaten kinds come up at places 3, 5 and 8 with 1, 2 and 2 copies.
            // OPT_THROW_FORCE_LOWEST keeps place 3; OPT_THROW_FORCE_MOST_COPIES moves to 5 for its
            // second copy and then to 8, the higher of equals; with neither option the last one
            // met, 8, remains.
            if (chosen < 0) {
                chosen = kind;
            } else if (HasRuleOption(OPT_THROW_FORCE_LOWEST)) {
                if (table.PlaceOfKind(kind) < table.PlaceOfKind(chosen)) chosen = kind;
            } else if (HasRuleOption(OPT_THROW_FORCE_MOST_COPIES)) {
                const int best = throwCounts[static_cast<size_t>(chosen)];
                if (copies > best || (copies == best && table.PlaceOfKind(chosen) < table.PlaceOfKind(kind)))
                    chosen = kind;
            } else {
                chosen = kind;
            }
        }
        // When no kind is beaten, one copy of the throw's lowest kind is forced.
        if (chosen < 0) chosen = LowestKind(throwCounts, 0, trumpSuit, trumpRank);
        if (chosen >= 0) forced[static_cast<size_t>(chosen)] = 1;
    } else if (!ThrowComponentsBeaten(throwCounts, cls, thrower, work, 0, &forced, trumpSuit, trumpRank)) {
        // Unlike the single-card branch, this one forces all thrown copies of the lowest kind, so
        // a lowest pair is played whole.
        const int lowest = LowestKind(throwCounts, 0, trumpSuit, trumpRank);
        if (lowest >= 0) forced[static_cast<size_t>(lowest)] = throwCounts[static_cast<size_t>(lowest)];
    }
    if (out) CountsToChairIds(forced, out, thrower);
    return 1;
}

int CTrickRules::CheckThrowIds(const CardId* ids, int n, int thrower, const CardCounts* hands, int force,
                               CardId* out, int trumpSuit, int trumpRank) {
    CardCounts counts{};
    IdsToCounts(ids, n, counts);
    return CheckThrow(counts, thrower, hands, force, out, trumpSuit, trumpRank);
}

// Answers true only when every check passes; after a refusal play.chair stays -1, while the other
// fields may be partly filled.
bool CTrickRules::ReadPlay(int chair, const CardId* ids, int n, CheckedPlay& play) {
    play.chair = -1;
    play.type = PLAY_NONE;
    play.count = 0;
    play.counts.fill(0);
    play.set = CardSet{};
    if (!ids || n <= 0) return false;
    const int slots = std::min(n, kPlaySlots);
    // Only the chair whose turn it is, and only cards it holds (each once, at least one).
    if (!IsValidChair(chair) || chair != currentChair_) return false;
    // Ids past the last play slot are not read into the play, so a card there refuses it instead
    // of being dropped silently.
    for (int i = slots; i < n; ++i)
        if (ids[i] >= 0) return false;
    for (int i = 0; i < slots; ++i) {
        const CardId id = ids[i];
        // Gaps are allowed and closed up: 5, kNoCard, 9 becomes 5, 9 with a count of 2.
        if (id == kNoCard) continue;
        if (!play.set.Add(id)) return false;  // not a card, or given twice
        play.cards[play.count++] = id;
        const int kind = KindOfCard(id);
        if (kind >= 0) ++play.counts[static_cast<size_t>(kind)];
    }
    // ValidatePlay copies all the slots, so those behind the last card must hold kNoCard.
    std::fill(play.cards + play.count, play.cards + kPlaySlots, kNoCard);
    if (play.count == 0 || !play.set.IsSubsetOf(ChairCards(chair))) return false;
    play.chair = chair;
    return true;
}

int CTrickRules::JudgePlay(CheckedPlay& play, CardId* forced) {
    play.type = GetPlayType(play.cards, play.count, trumpSuit_, trumpRank_);
    const TrumpTable& table = Table(trumpSuit_, trumpRank_);
    if (trickPlays_ > 0)
        return FollowIsLegal(table, ChairCards(play.chair), play.set, play.count, leadClass_, leadCount_, playCards_[0],
                             leadCount_);
    if (play.type == PLAY_NONE) return 0;
    if (play.type != PLAY_THROW) return 1;
    if (!HasRuleOption(OPT_ALLOW_THROW)) return 0;
    // A throw must keep to one suit class; there is nothing to force otherwise.
    for (int i = 1; i < play.count; ++i)
        if (ClassOfCard(table, play.cards[i]) != ClassOfCard(table, play.cards[0])) return 0;
    if (CheckThrow(play.counts, play.chair, counts_, 0, nullptr, trumpSuit_, trumpRank_)) return 1;
    // The same check with force set fills forced, and -1 tells the caller that those cards replace
    // the throw.
    CheckThrow(play.counts, play.chair, counts_, 1, forced, trumpSuit_, trumpRank_);
    return -1;
}

int CTrickRules::ValidatePlay(int chair, const CardId* ids, int n, int /*reserved*/, CardId* out) {
    if (out) ClearIdList(out, kPlaySlots);
    CheckedPlay play;
    if (!ReadPlay(chair, ids, n, play)) return 0;
    CardId forced[kPlaySlots];
    ClearIdList(forced, kPlaySlots);
    const int answer = JudgePlay(play, forced);
    const CardId* cards = answer == 1 ? play.cards : forced;
    if (out && answer != 0) std::copy(cards, cards + kPlaySlots, out);
    return answer;
}

// Cards that compare equal are told apart by suit number, so suit 2 against suit 1 answers 1.
int CTrickRules::SortCompareIds(CardId a, CardId b, int trumpSuit, int trumpRank) {
    const int order = CompareCardIds(a, b, 0, 0, trumpSuit, trumpRank);
    if (order != 0) return order;
    const int suitA = GetCardSuit(a);
    const int suitB = GetCardSuit(b);
    return suitA > suitB ? 1 : suitA < suitB ? -1 : 0;
}
