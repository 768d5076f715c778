// Whether a follow is legal, which cards to follow with, and the automatic play.
#include <bit>

#include "rules/card_lists.h"
#include "rules/pair_runs.h"
#include "rules/trick_rules.h"

CTrickRules::LeadAsk CTrickRules::AskOfLead(const TrumpTable& table, const CardId* lead, int n, int leadClass) {
    const CardSet cards = CardSet::Of(lead, n) & table.cards;
    LeadAsk ask;
    ask.cards = cards.Count();
    ask.shape = ShapeOfLead(table, PairsOf(table, cards & table.ClassCards(leadClass)), MinTractorLength(2));
    return ask;
}

int CTrickRules::AnswersLead(const TrumpTable& table, const LeadAsk& ask, const ClassCards& hand,
                             const ClassCards& play) {
    // Singles ask for nothing but the class; once the hand holds no more cards of the
    // class than the lead, all of them go.
    if (ask.shape.parts == 0) return 1;
    if (hand.cards <= ask.cards) return play.cards >= hand.cards ? 1 : 0;
    return AnswerValue(table, ask.shape, play.pairs) >= AnswerValue(table, ask.shape, hand.pairs) ? 1 : 0;
}

int CTrickRules::FollowIsLegal(const TrumpTable& table, const CardSet& hand, const CardSet& play, int playCount,
                               int leadClass, int leadCount, const CardId* lead, int leadSlots) {
    if (playCount != leadCount) return 0;
    // Only cards of the led class while the hand has them, all of them when it has
    // fewer than the lead: the play is all of the class, or holds every card of the
    // class the hand has (the play comes from the hand).
    const CardSet ofClass = table.ClassCards(leadClass);
    const CardSet handClass = hand & ofClass;
    const CardSet playClass = play & ofClass;
    if (!(playClass == play) && !(playClass == handClass)) return 0;
    // A single card led asks for nothing beyond its class.
    if (!HasRuleOption(OPT_STRICT_FOLLOW) || leadCount < 2) return 1;
    const LeadAsk ask = AskOfLead(table, lead, leadSlots, leadClass);
    const int handCards = handClass.Count();
    const bool shaped = ask.shape.parts > 0 && handCards > ask.cards;
    return AnswersLead(table, ask, {handCards, shaped ? PairsOf(table, handClass) : 0},
                       {playClass.Count(), shaped ? PairsOf(table, playClass) : 0});
}

int CTrickRules::CheckFollow(const CardId* hand, int n, const CardId* played, int playedCount, int leadClass,
                             int leadCount, const CardId* lead, int trumpSuit, int trumpRank) {
    if (!hand || !played || !lead || playedCount != leadCount) return 0;
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    const CardSet held = CardSet::Of(hand, n);
    // The play must be what it says it is: that many cards, each once, all from the hand.
    const CardSet::ListScan play = CardSet::Scan(played, n);
    if (!play.clean || play.ids != playedCount || !play.cards.IsSubsetOf(held)) return 0;
    return FollowIsLegal(table, held, play.cards, play.ids, leadClass, leadCount, lead, n);
}

int CTrickRules::MatchLeadStructure(const CardId* lead, int n, int leadClass, const CardCounts& handCounts,
                                    CardCounts& playCounts, int mode, int trumpSuit, int trumpRank) {
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    const LeadAsk ask = lead ? AskOfLead(table, lead, n, leadClass) : LeadAsk{};
    if (ask.shape.parts == 0) {
        if (mode == MATCH_SELECT) playCounts.fill(0);
        return 1;
    }
    const KindSet classKinds = table.ClassKinds(leadClass);
    const CardCounts hand = ClassOnly(handCounts, leadClass, trumpSuit, trumpRank);
    const ClassCards handPart{TotalCount(hand), KindsWithCopies(table, hand, classKinds, 2)};
    if (mode != MATCH_SELECT) {
        const CardCounts play = ClassOnly(playCounts, leadClass, trumpSuit, trumpRank);
        return AnswersLead(table, ask, handPart, {TotalCount(play), KindsWithCopies(table, play, classKinds, 2)});
    }
    if (handPart.cards <= ask.cards) {
        playCounts = hand;
        return 1;
    }
    playCounts.fill(0);
    for (KindSet pairs = BestAnswer(table, ask.shape, handPart.pairs); pairs; pairs &= pairs - 1)
        playCounts[static_cast<size_t>(table.KindAt(std::countr_zero(pairs)))] = 2;
    return 1;
}

int CTrickRules::SelectFollowCards(const CardId* hand, int n, CardId* out, int leadClass, int leadCount,
                                   const CardId* lead, int trumpSuit, int trumpRank) {
    if (!out) return 0;
    ClearIdList(out, n);
    if (!hand || leadCount <= 0) return 1;
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    int written = 0;
    CardSet chosen;
    auto add = [&](CardId id) {
        if (written < n && written < leadCount && chosen.Add(id)) out[written++] = id;
    };
    auto ofClass = [&](CardId id) { return ClassOfCard(table, id) == leadClass; };

    // Cards are taken in hand order: what the lead's shape asks for first, then the
    // rest of the class, then (when the class runs out) anything.
    const CardSet classCards = CardSet::Of(hand, n) & table.ClassCards(leadClass);
    if (classCards.Count() > leadCount) {
        if (HasRuleOption(OPT_STRICT_FOLLOW) && leadCount >= 2 && lead) {
            const LeadAsk ask = AskOfLead(table, lead, n, leadClass);
            int8_t must[kCountSlotsMax] = {};
            if (ask.shape.parts > 0 && classCards.Count() <= ask.cards) {
                for (int i = 0; i < n; ++i)
                    if (ofClass(hand[i])) ++must[table.PlaceOfCard(hand[i])];
            } else if (ask.shape.parts > 0) {
                for (KindSet pairs = BestAnswer(table, ask.shape, PairsOf(table, classCards)); pairs; pairs &= pairs - 1)
                    must[std::countr_zero(pairs)] = 2;
            }
            for (int i = 0; i < n; ++i) {
                const int place = table.PlaceOfCard(hand[i]);
                if (place == kNoPlace || must[place] <= 0 || chosen.Contains(hand[i])) continue;
                --must[place];
                add(hand[i]);
            }
        }
        for (int i = 0; i < n && written < leadCount; ++i)
            if (ofClass(hand[i])) add(hand[i]);
        return 1;
    }
    for (int i = 0; i < n && written < leadCount; ++i)
        if (ofClass(hand[i])) add(hand[i]);
    for (int i = 0; i < n && written < leadCount; ++i)
        if (hand[i] >= 0 && GetCardSuit(hand[i]) >= 0) add(hand[i]);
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
