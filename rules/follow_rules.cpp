// Whether a follow is legal, which cards to follow with, and the automatic play.
#include "rules/card_lists.h"
#include "rules/pair_runs.h"
#include "rules/trick_rules.h"

int CTrickRules::IdsFromHand(const CardId* hand, const CardId* chosen, int n) {
    if (!hand || !chosen || !IdListIsUnique(chosen, n)) return 0;
    for (int i = 0; i < n; ++i)
        if (chosen[i] >= 0 && !IdListContains(hand, n, chosen[i])) return 0;
    return 1;
}

int CTrickRules::CheckFollow(const CardId* hand, int n, const CardId* played, int playedCount, int leadClass,
                             int leadCount, const CardId* lead, int trumpSuit, int trumpRank) {
    if (!hand || !played || !lead || playedCount != leadCount) return 0;
    // The play must be what it says it is: that many cards, all from the hand.
    if (CountListIds(played, n) != playedCount || !IdsFromHand(hand, played, n)) return 0;
    CardCounts handCounts{};
    CardCounts playCounts{};
    IdsToCounts(hand, n, handCounts);
    IdsToCounts(played, n, playCounts);
    const int h = CountClassCards(handCounts, leadClass, trumpSuit, trumpRank);
    const int p = CountClassCards(playCounts, leadClass, trumpSuit, trumpRank);
    if (h < leadCount ? p != h : p != leadCount) return 0;
    if (!HasRuleOption(OPT_STRICT_FOLLOW)) return 1;
    return MatchLeadStructure(lead, n, leadClass, handCounts, playCounts, MATCH_CHECK, trumpSuit, trumpRank);
}

int CTrickRules::MatchLeadStructure(const CardId* lead, int n, int leadClass, const CardCounts& handCounts,
                                    CardCounts& playCounts, int mode, int trumpSuit, int trumpRank) {
    const bool select = mode == MATCH_SELECT;
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    const KindSet classKinds = table.ClassKinds(leadClass);
    CardCounts leadCounts{};
    if (lead) IdsToCounts(lead, n, leadCounts);
    const LeadShape shape = ShapeOfLead(table, KindsWithCopies(table, leadCounts, classKinds, 2), MinTractorLength(2));
    if (shape.parts == 0) {
        // Singles ask for nothing but the class, which the caller has counted.
        if (select) playCounts.fill(0);
        return 1;
    }

    // Once the hand holds no more cards of the class than the lead, all of them go.
    const CardCounts hand = ClassOnly(handCounts, leadClass, trumpSuit, trumpRank);
    const int handCards = TotalCount(hand);
    const int leadCards = TotalCount(leadCounts);
    const KindSet handPairs = KindsWithCopies(table, hand, classKinds, 2);
    if (select) {
        if (handCards <= leadCards) {
            playCounts = hand;
            return 1;
        }
        playCounts.fill(0);
        for (KindSet pairs = BestAnswer(table, shape, handPairs); pairs; pairs &= pairs - 1)
            playCounts[static_cast<size_t>(table.KindAt(LowestPlace(pairs)))] = 2;
        return 1;
    }
    const CardCounts play = ClassOnly(playCounts, leadClass, trumpSuit, trumpRank);
    if (handCards <= leadCards) return TotalCount(play) >= handCards ? 1 : 0;
    const KindSet playPairs = KindsWithCopies(table, play, classKinds, 2);
    return AnswerValue(table, shape, playPairs) >= AnswerValue(table, shape, handPairs) ? 1 : 0;
}

int CTrickRules::SelectFollowCards(const CardId* hand, int n, CardId* out, int leadClass, int leadCount,
                                   const CardId* lead, int trumpSuit, int trumpRank) {
    if (!out) return 0;
    ClearIdList(out, n);
    if (!hand || leadCount <= 0) return 1;
    int written = 0;
    auto chosen = [&](CardId id) { return IdListContains(out, written, id) != 0; };
    auto add = [&](CardId id) {
        if (written < n && written < leadCount) out[written++] = id;
    };

    CardCounts handCounts{};
    IdsToCounts(hand, n, handCounts);
    const int d = CountClassCards(handCounts, leadClass, trumpSuit, trumpRank);
    if (d > leadCount) {
        if (HasRuleOption(OPT_STRICT_FOLLOW)) {
            CardCounts must{};
            MatchLeadStructure(lead, n, leadClass, handCounts, must, MATCH_SELECT, trumpSuit, trumpRank);
            for (int i = 0; i < n; ++i) {
                if (hand[i] < 0 || chosen(hand[i])) continue;
                const int kind = GetCountIndex(hand[i]);
                if (!IsCountIndex(kind) || must[static_cast<size_t>(kind)] <= 0) continue;
                --must[static_cast<size_t>(kind)];
                add(hand[i]);
            }
        }
        for (int i = 0; i < n && written < leadCount; ++i)
            if (hand[i] >= 0 && !chosen(hand[i]) && GetSuitClass(hand[i], trumpSuit, trumpRank) == leadClass)
                add(hand[i]);
        return 1;
    }
    for (int i = 0; i < n && written < leadCount; ++i)
        if (hand[i] >= 0 && !chosen(hand[i]) && GetSuitClass(hand[i], trumpSuit, trumpRank) == leadClass)
            add(hand[i]);
    for (int i = 0; i < n && written < leadCount; ++i)
        if (hand[i] >= 0 && !chosen(hand[i]) && GetCardSuit(hand[i]) >= 0) add(hand[i]);
    return 1;
}

int CTrickRules::MakeAutoPlay(PlayCardsRequest& request) {
    ClearIdList(request.cards, kPlaySlots);
    const int chair = request.head.chair;
    if (trickPlays_ > 0) {
        CardId hand[kPlaySlots];
        GetChairHandIds(chair, hand, kPlaySlots);
        SelectFollowCards(hand, kPlaySlots, request.cards, leadClass_, leadCount_, playCards_[0], trumpSuit_,
                          trumpRank_);
        request.playType = GetPlayType(request.cards, kPlaySlots, trumpSuit_, trumpRank_);
        request.cardCount = CountListIds(request.cards, kPlaySlots);
        return 1;
    }
    request.cards[0] = FirstCardOf(chair);
    // A chair without cards has nothing to lead.
    request.playType = request.cards[0] >= 0 ? PLAY_SINGLE : PLAY_NONE;
    request.cardCount = request.cards[0] >= 0 ? 1 : 0;
    return 1;
}
