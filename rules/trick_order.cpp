// Which cards are trumps, the suit classes, the order of the cards in a trick and
// the adjacency of kinds in a tractor. This layer's permanent trumps are the jokers
// and the level cards; the game's rules object replaces that definition.
#include <bit>

#include "rules/trick_rules.h"

// Answers which suit class a card follows as, which of two cards ranks higher and which kinds are
// neighbours in a tractor. The rules rest on IsPermanentTrump: IsTrump, the suit classes,
// CompareCards and AreAdjacent all ask it, so an override changes them together. CompareTrumps and
// AreTrumpsAdjacent settle the cases where both cards are permanent trumps and must agree with
// that override. The trump suit and rank come in as arguments, not from the hand's state. Searches
// over many cards use the places of a TrumpTable instead of comparing pair by pair.
bool CTrickRules::IsCardKind(int kind) const {
    if (kind <= 0 || kind >= countSlots_) return false;
    const int suit = KindSuit(kind);
    const int rank = KindRank(kind);
    // With a stride of 14, kind 14 splits into suit 1, rank 0 and is refused, while 57 is suit 4,
    // rank 1, the small joker.
    return (suit >= 0 && suit < 4 && rank >= 1 && rank <= 13) || (suit == 4 && (rank == 1 || rank == 2));
}

// With trump suit 3 and level 5, both 2/5 and 3/5 are permanent. Under OPT_TRUMP_LEVEL_APART with
// the flag set, 3/5 is not, but 2/5 still is.
int CTrickRules::IsPermanentTrump(int suit, int rank, int flag, int trumpSuit, int trumpRank) {
    if (suit == 4) return 1;
    if (suit < 0 || suit > 3 || rank != trumpRank) return 0;
    if (flag && HasRuleOption(OPT_TRUMP_LEVEL_APART) && suit == trumpSuit) return 0;
    return 1;
}

int CTrickRules::IsTrump(int suit, int rank, int trumpSuit, int trumpRank) {
    // The flag is passed as 0 because a level card that drops out of the permanent trumps is still
    // a trump.
    return IsPermanentTrump(suit, rank, 0, trumpSuit, trumpRank) || suit == trumpSuit ? 1 : 0;
}

int CTrickRules::GetKindSuitClass(int kind, int trumpSuit, int trumpRank) {
    if (!IsCardKind(kind)) return -1;
    const int suit = KindSuit(kind);
    // With trump suit 3 and level 5, kind 33 (2/5) gives class 3 and kind 34 (2/6) keeps class 2.
    // Plain trumps need no case, as their own suit is already the trump class.
    return IsPermanentTrump(suit, KindRank(kind), 0, trumpSuit, trumpRank) ? trumpSuit : suit;
}

int CTrickRules::GetSuitClass(CardId id, int trumpSuit, int trumpRank) {
    if (GetCardSuit(id) < 0) return -1;
    return GetKindSuitClass(GetCountIndex(id), trumpSuit, trumpRank);
}

int CTrickRules::GetCountsSuitClass(const CardCounts& counts, int trumpSuit, int trumpRank) {
    int cls = -1;
    for (int kind = 1; kind < countSlots_; ++kind) {
        if (counts[static_cast<size_t>(kind)] == 0) continue;
        const int c = GetKindSuitClass(kind, trumpSuit, trumpRank);
        // A counted index that is no card kind also ends the search with -1.
        if (c < 0 || (cls >= 0 && c != cls)) return -1;
        cls = c;
    }
    return cls;
}

int CTrickRules::CountSuitClasses(const CardId* ids, int n, int trumpSuit, int trumpRank) {
    if (!ids) return 0;
    bool seen[8] = {};
    int classes = 0;
    for (int i = 0; i < n; ++i) {
        if (ids[i] < 0) continue;
        const int c = GetSuitClass(ids[i], trumpSuit, trumpRank);
        // A permanent trump's class is the caller's trumpSuit, which may be out of range, so it is
        // checked before it indexes seen.
        if (c < 0 || c > 7 || seen[c]) continue;
        seen[c] = true;
        ++classes;
    }
    return classes;
}

int CTrickRules::CountClassCards(const CardCounts& counts, int cls, int trumpSuit, int trumpRank) {
    int cards = 0;
    for (int kind = 1; kind < countSlots_; ++kind)
        if (counts[static_cast<size_t>(kind)] != 0 && GetKindSuitClass(kind, trumpSuit, trumpRank) == cls)
            cards += counts[static_cast<size_t>(kind)];
    return cards;
}

int CTrickRules::CountClassIds(const CardId* ids, int n, int cls, int trumpSuit, int trumpRank) {
    if (!ids) return 0;
    int cards = 0;
    for (int i = 0; i < n; ++i)
        if (ids[i] >= 0 && GetSuitClass(ids[i], trumpSuit, trumpRank) == cls) ++cards;
    return cards;
}

CardCounts CTrickRules::ClassOnly(const CardCounts& counts, int cls, int trumpSuit, int trumpRank) {
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    CardCounts out{};
    // Each round clears the lowest set bit, so bits 2 and 4 are visited in that order. A bit is a
    // place in the trump order, not a kind index, and KindAt turns it back.
    for (KindSet kinds = table.ClassKinds(cls); kinds; kinds &= kinds - 1) {
        const size_t kind = static_cast<size_t>(table.KindAt(std::countr_zero(kinds)));
        if (counts[kind] > 0) out[kind] = counts[kind];
    }
    return out;
}

// ---- Order -------------------------------------------------------------------------------

int CTrickRules::CompareCards(int kindA, int kindB, int firstWins, int flag, int trumpSuit, int trumpRank) {
    if (!IsCardKind(kindA) || !IsCardKind(kindB)) return -2;
    // Two copies of one kind answer 0 even with firstWins set; a caller that wants the first copy
    // to stay ahead must treat 0 that way.
    if (kindA == kindB) return 0;
    const int suitA = KindSuit(kindA), rankA = KindRank(kindA);
    const int suitB = KindSuit(kindB), rankB = KindRank(kindB);
    const int equal = firstWins ? 1 : 0;
    const bool trumpA = IsTrump(suitA, rankA, trumpSuit, trumpRank) != 0;
    const bool trumpB = IsTrump(suitB, rankB, trumpSuit, trumpRank) != 0;
    if (trumpA && trumpB) {
        const bool permanentA = IsPermanentTrump(suitA, rankA, flag, trumpSuit, trumpRank) != 0;
        const bool permanentB = IsPermanentTrump(suitB, rankB, flag, trumpSuit, trumpRank) != 0;
        if (permanentA && permanentB)
            return CompareTrumps(suitA, rankA, suitB, rankB, firstWins, flag, trumpSuit, trumpRank);
        // With trump suit 3, level 5 and the flag under OPT_TRUMP_LEVEL_APART, 3/5 is no longer
        // permanent and loses to 3/6 by rank below. Without the flag it wins here.
        if (permanentA) return 1;
        if (permanentB) return -1;
        return rankA > rankB ? 1 : rankA < rankB ? -1 : equal;
    }
    if (trumpA) return 1;
    if (trumpB) return -1;
    if (suitA == suitB) return rankA > rankB ? 1 : rankA < rankB ? -1 : equal;
    if (firstWins) return 1;
    // Without firstWins the suit index decides, which serves sorting and says nothing about who
    // takes a trick.
    return suitA > suitB ? 1 : -1;
}

int CTrickRules::CompareCardIds(CardId a, CardId b, int firstWins, int flag, int trumpSuit, int trumpRank) {
    if (GetCardSuit(a) < 0 || GetCardSuit(b) < 0) return -2;
    return CompareCards(GetCountIndex(a), GetCountIndex(b), firstWins, flag, trumpSuit, trumpRank);
}

int CTrickRules::CompareTrumps(int suitA, int rankA, int suitB, int rankB, int firstWins, int flag,
                               int trumpSuit, int trumpRank) {
    const bool dropsOut = flag && HasRuleOption(OPT_TRUMP_LEVEL_APART);
    // 3 big joker, 2 small joker, 1 the trump suit's level card, 0 another level card.
    auto classOf = [&](int suit, int rank) {
        if (suit == 4) return rank == 2 ? 3 : 2;
        if (suit < 0 || suit > 3 || rank != trumpRank) return -1;
        // Must drop the same card as IsPermanentTrump does; a card without a class makes the whole
        // comparison -2.
        if (suit == trumpSuit) return dropsOut ? -1 : 1;
        return 0;
    };
    const int a = classOf(suitA, rankA);
    const int b = classOf(suitB, rankB);
    if (a < 0 || b < 0) return -2;
    if (a != b) return a > b ? 1 : -1;
    // Level cards of the other suits are equal, and the one played first stays ahead.
    if (a == 0) return 1;
    return firstWins ? 1 : 0;
}

namespace {

// The places of the kinds the counts hold.
KindSet PlacesHeld(const TrumpTable& table, const CardCounts& counts, int slots) {
    // Places follow the trump order, so the highest and lowest kinds are simply the two ends of
    // this set. Kinds without a place are left out.
    KindSet places = 0;
    for (int kind = 1; kind < slots; ++kind)
        if (counts[static_cast<size_t>(kind)] > 0 && table.PlaceOfKind(kind) != kNoPlace)
            places |= PlaceBit(table.PlaceOfKind(kind));
    return places;
}

}  // namespace

// The flag has no effect: the answer comes from the table's single order for this trump.
int CTrickRules::HighestKind(const CardCounts& counts, int /*flag*/, int trumpSuit, int trumpRank) {
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    const int place = HighestPlace(PlacesHeld(table, counts, countSlots_));
    return place == kNoPlace ? -1 : table.KindAt(place);
}

int CTrickRules::LowestKind(const CardCounts& counts, int /*flag*/, int trumpSuit, int trumpRank) {
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    const int place = LowestPlace(PlacesHeld(table, counts, countSlots_));
    return place == kNoPlace ? -1 : table.KindAt(place);
}

CardId CTrickRules::LowestCardId(const CardId* ids, int n, int /*flag*/, int trumpSuit, int trumpRank) {
    if (!ids) return kNoCard;
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    CardId best = kNoCard;
    for (int i = 0; i < n; ++i) {
        const int place = table.PlaceOfCard(ids[i]);
        // The strict comparison keeps the earlier slot when two ids share a place, and ids without
        // a place are passed over.
        if (place != kNoPlace && (best < 0 || place < table.PlaceOfCard(best))) best = ids[i];
    }
    return best;
}

bool CTrickRules::KindBelow(int a, int b, int trumpSuit, int trumpRank) {
    // A kind is never below itself, as a strict sort order requires.
    if (a == b) return false;
    const int ab = CompareCards(a, b, 0, 1, trumpSuit, trumpRank);
    if (ab == -1) return true;
    // The base order keeps the first of two off-suit level cards ahead either way;
    // that is a tie as well.
    if (ab == 1 && CompareCards(b, a, 0, 1, trumpSuit, trumpRank) != 1) return false;
    // With level 5 and trump suit 3, kinds 5 (0/5) and 19 (1/5) answer 1 both ways round, so the
    // index decides and 5 is below 19. Kinds that cannot be compared end up here too.
    return a < b;
}

// ---- Adjacency ---------------------------------------------------------------------------

int CTrickRules::AreAdjacent(int kindA, int kindB, int flag, int trumpSuit, int trumpRank) {
    if (!IsCardKind(kindA) || !IsCardKind(kindB) || kindA == kindB) return 0;
    const int suitA = KindSuit(kindA), rankA = KindRank(kindA);
    const int suitB = KindSuit(kindB), rankB = KindRank(kindB);
    const bool trumpA = IsTrump(suitA, rankA, trumpSuit, trumpRank) != 0;
    const bool trumpB = IsTrump(suitB, rankB, trumpSuit, trumpRank) != 0;
    // The relation has a direction, B directly above A, and a run cannot pass between plain cards
    // and trumps.
    if (trumpA != trumpB) return 0;
    if (trumpA) {
        const bool permanentA = IsPermanentTrump(suitA, rankA, flag, trumpSuit, trumpRank) != 0;
        const bool permanentB = IsPermanentTrump(suitB, rankB, flag, trumpSuit, trumpRank) != 0;
        if (permanentA && permanentB)
            return AreTrumpsAdjacent(suitA, rankA, suitB, rankB, flag, trumpSuit, trumpRank);
        // No plain trump lies above a permanent one.
        if (permanentA) return 0;
        // With trump suit 3 and level 5 the step goes from 3/13 to an off-suit level card such as
        // 0/5.
        if (permanentB) {
            // From the top of the trump suit's plain cards onto the permanent trumps.
            return !HasRuleOption(OPT_NO_TRACTOR_ACROSS_CLASSES) && kindA == HighestPlainTrump(flag, trumpSuit, trumpRank) &&
                           IsOffSuitLevelCard(kindB, trumpSuit, trumpRank)
                       ? 1
                       : 0;
        }
    }
    if (suitA != suitB) return 0;
    // With level 5, ranks 4 and 6 of a plain suit are neighbours because the 5 has left for the
    // trumps. The search below would also skip the 5, so the option has to be tested here to
    // forbid the step.
    if (rankA + 1 == trumpRank && rankB == trumpRank + 1) return HasRuleOption(OPT_NO_STEP_OVER_LEVEL) ? 0 : 1;
    const int next = trumpA ? NextPlainTrumpAbove(kindA, flag, trumpSuit, trumpRank)
                            : NextNonTrumpAbove(kindA, trumpSuit, trumpRank);
    return next == kindB ? 1 : 0;
}

// With trump suit 3 and level 5 the ladder runs 0/5, 3/5, small joker, big joker. The off-suit
// level cards stand side by side on the lowest rung and are not neighbours of each other.
int CTrickRules::AreTrumpsAdjacent(int suitA, int rankA, int suitB, int rankB, int flag, int trumpSuit,
                                   int trumpRank) {
    const bool smallJokerB = suitB == 4 && rankB == 1;
    // Tested before the option, so the step between the jokers remains when all other steps are
    // barred.
    if (suitA == 4 && rankA == 1) return suitB == 4 && rankB == 2 ? 1 : 0;
    if (HasRuleOption(OPT_NO_TRACTOR_ACROSS_CLASSES)) return 0;
    if (suitA < 0 || suitA > 3 || rankA != trumpRank) return 0;
    // Without a trump suit no rung lies between the level cards and the small joker, so each steps
    // straight onto it.
    if (trumpSuit < 0 || trumpSuit > 3 || suitA == trumpSuit) return smallJokerB ? 1 : 0;
    // The trump suit's level card has left this ladder, so the off-suit ones step over its rung.
    if (flag && HasRuleOption(OPT_TRUMP_LEVEL_APART)) return smallJokerB ? 1 : 0;
    return suitB == trumpSuit && rankB == trumpRank ? 1 : 0;
}

int CTrickRules::HighestPlainTrump(int flag, int trumpSuit, int trumpRank) {
    if (trumpSuit < 0 || trumpSuit > 3) return -1;
    // Normally rank 13, but with level 13 that card is permanent and rank 12 is the answer.
    for (int rank = 13; rank >= 1; --rank)
        if (!IsPermanentTrump(trumpSuit, rank, flag, trumpSuit, trumpRank)) return KindOf(trumpSuit, rank);
    return -1;
}

int CTrickRules::NextPlainTrumpAbove(int kind, int flag, int trumpSuit, int trumpRank) {
    if (!IsCardKind(kind)) return -1;
    const int suit = KindSuit(kind);
    if (suit > 3) return -1;
    // With trump suit 3 and level 5, kind 46 (3/4) leads to 48 (3/6), or to 47 when the flag and
    // OPT_TRUMP_LEVEL_APART keep the 5 among the plain cards.
    for (int rank = KindRank(kind) + 1; rank <= 13; ++rank)
        if (!IsPermanentTrump(suit, rank, flag, trumpSuit, trumpRank)) return KindOf(suit, rank);
    return -1;
}

int CTrickRules::NextNonTrumpAbove(int kind, int trumpSuit, int trumpRank) {
    if (!IsCardKind(kind)) return -1;
    const int suit = KindSuit(kind);
    if (suit > 3) return -1;
    for (int rank = KindRank(kind) + 1; rank <= 13; ++rank)
        if (!IsTrump(suit, rank, trumpSuit, trumpRank)) return KindOf(suit, rank);
    return -1;
}

int CTrickRules::IsOffSuitLevelCard(int kind, int trumpSuit, int trumpRank) {
    if (!IsCardKind(kind)) return 0;
    const int suit = KindSuit(kind);
    // With no trump suit, the level cards of all four suits count as off-suit.
    return suit < 4 && suit != trumpSuit && KindRank(kind) == trumpRank ? 1 : 0;
}
