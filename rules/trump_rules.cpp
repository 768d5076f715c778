// The game's card decoding, its permanent trumps and their order and ladder, and the
// banker's single trump call.
#include "rules/trump_rules.h"

#include <cstring>

#include "rules/card_lists.h"

// The ini is not read here, so maxAuction_ keeps its default until a full Reset.
CTrumpRules::CTrumpRules(const TableParams& params) : CTrickRules(params) { ResetGameState(1); }

void CTrumpRules::Reset(int full) {
    CTrickRules::Reset(full);
    ResetGameState(full);
    if (full) maxAuction_ = ReadMaxAuction(SettingsFolder());
}

void CTrumpRules::ResetGameState(int full) {
    for (int i = 0; i < 8 && i < kBottomSlots; ++i) bottom_[i] = kNoCard;
    for (auto& hand : bonusHands_) ClearIdList(hand, kHandSlots);
    // -1 means unknown. CheckLead counts only chairs at exactly 0 as out of trumps, so an unknown
    // count never allows a throw by itself.
    for (int c = 0; c < 4; ++c) chairRowA_[c] = chairRowB_[c] = trumpsLeft_[c] = -1;
    bonusChanged_ = 0;
    stakeMultiplier_ = 1;
    // A reset that is not full keeps the score board, quit requests and on-line flags from hand to
    // hand.
    if (full) {
        std::memset(scoreHistory_, 0, sizeof scoreHistory_);
        std::memset(scoreTotals_, 0, sizeof scoreTotals_);
        std::memset(quitRequests_, 0, sizeof quitRequests_);
        std::memset(onlineFlags_, 1, sizeof onlineFlags_);
    }
}

int CTrumpRules::GetCardSuit(CardId id) { return CardSuit(id); }

int CTrumpRules::GetCardRank(CardId id) { return CardRank(id); }

CardId CTrumpRules::MakeCardId(int suit, int rank) {
    const bool card = (suit >= 0 && suit < 4 && rank >= 1 && rank <= 13) || (suit == 4 && (rank == 1 || rank == 2));
    // Each suit takes deckCount_ * 13 ids, and ranks start at 1. With two decks, suit 1 rank 6 is
    // 6 + 26 - 1 = 31 and the big joker is 2 + 104 - 1 = 105.
    return card ? rank + suit * deckCount_ * 13 - 1 : kNoCard;
}

// ---- Classes -----------------------------------------------------------------------------

int CTrumpRules::IsLevelCard(int suit, int rank, int /*flag*/, int /*trumpSuit*/, int trumpRank) {
    // The suit test keeps jokers out: the small joker has rank 1, the same as a two.
    return suit >= 0 && suit < 4 && rank == trumpRank ? 1 : 0;
}

int CTrumpRules::IsSeven(int suit, int rank, int /*flag*/, int /*trumpSuit*/, int /*trumpRank*/) {
    return suit >= 0 && suit < 4 && rank == 6 ? 1 : 0;
}

int CTrumpRules::IsJoker(int suit, int /*rank*/, int /*flag*/, int /*trumpSuit*/, int /*trumpRank*/) {
    return suit == 4 ? 1 : 0;
}

// Never true in this game, so class 3 does not occur.
int CTrumpRules::IsSpecialTrump(int, int, int, int, int) { return 0; }

int CTrumpRules::GetPermanentTrumpClass(int suit, int rank, int flag, int trumpSuit, int trumpRank) {
    // The level card is tested first, so a card that is both level card and seven counts as class
    // 0. CompareTrumps relies on these numbers rising with strength.
    if (IsLevelCard(suit, rank, flag, trumpSuit, trumpRank)) return 0;
    if (IsSeven(suit, rank, flag, trumpSuit, trumpRank)) return 1;
    if (IsJoker(suit, rank, flag, trumpSuit, trumpRank)) return 2;
    if (IsSpecialTrump(suit, rank, flag, trumpSuit, trumpRank)) return 3;
    return -1;
}

int CTrumpRules::IsPermanentTrump(int suit, int rank, int flag, int trumpSuit, int trumpRank) {
    return GetPermanentTrumpClass(suit, rank, flag, trumpSuit, trumpRank) >= 0 ? 1 : 0;
}

// Gives 1 when the first card wins, -1 when the second does, and -2 when either is not a permanent
// trump. An off-suit seven against the trump two is class 1 against class 0, so 1.
int CTrumpRules::CompareTrumps(int suitA, int rankA, int suitB, int rankB, int firstWins, int flag, int trumpSuit,
                               int trumpRank) {
    const int a = GetPermanentTrumpClass(suitA, rankA, flag, trumpSuit, trumpRank);
    const int b = GetPermanentTrumpClass(suitB, rankB, flag, trumpSuit, trumpRank);
    if (a < 0 || b < 0 || a == 3 || b == 3) return -2;
    if (a != b) return a > b ? 1 : -1;  // joker above seven above level card
    if (a == 2 && rankA != rankB) return rankA > rankB ? 1 : -1;
    // Within the twos or the sevens only the trump suit stands out; two off-suit ones are equal.
    if (a != 2) {
        const bool trumpA = suitA == trumpSuit;
        const bool trumpB = suitB == trumpSuit;
        if (trumpA != trumpB) return trumpA ? 1 : -1;
    }
    // Equal cards go to the first when firstWins is set; otherwise 0 reports the tie.
    return firstWins ? 1 : 0;
}

// The test has a direction: B must be the very next step above A. Trump two then off-suit seven
// gives 1, and the same pair swapped gives 0.
int CTrumpRules::AreTrumpsAdjacent(int suitA, int rankA, int suitB, int rankB, int flag, int trumpSuit,
                                   int trumpRank) {
    const bool levelB = IsLevelCard(suitB, rankB, flag, trumpSuit, trumpRank) != 0;
    const bool sevenB = IsSeven(suitB, rankB, flag, trumpSuit, trumpRank) != 0;
    if (IsLevelCard(suitA, rankA, flag, trumpSuit, trumpRank)) {
        if (suitA != trumpSuit) return levelB && suitB == trumpSuit ? 1 : 0;
        return sevenB && suitB != trumpSuit ? 1 : 0;
    }
    if (IsSeven(suitA, rankA, flag, trumpSuit, trumpRank)) {
        if (suitA != trumpSuit) return sevenB && suitB == trumpSuit ? 1 : 0;
        return suitB == 4 && rankB == 1 ? 1 : 0;
    }
    if (suitA == 4 && rankA == 1) return suitB == 4 && rankB == 2 ? 1 : 0;
    // The big joker has nothing above it, and a plain card as A also ends here.
    return 0;
}

// ---- Calling and the bottom ------------------------------------------------------------------

int CTrumpRules::ShownCardsMustBeHeld() { return 0; }

int CTrumpRules::CallTrump(const CallTrumpRequest& request) {
    const int before = callsMade_;
    // The count is filled up before the base class handles the call, so this single call already
    // completes the calling.
    callsMade_ = chairCount_;
    const int accepted = CTrickRules::CallTrump(request);
    // A refused call changes nothing, so it does not end the calling either.
    if (!accepted) callsMade_ = before;
    return accepted;
}

int CTrumpRules::GiveBottomToBanker() {
    // The argument is the index of the first bottom record, after all the hands: (29 - 8) * 4 = 84
    // for four chairs without threes and fours.
    return GiveRecordsToBanker((maxHandCards_ - bottomCards_) * chairCount_);
}
