// The trump call, the end of the calling, the bottom given to the banker and the
// buried bottom, and the phase steps between them.
#include <cstring>

#include "net/wyd_log.h"
#include "rules/card_lists.h"
#include "rules/table_utils.h"
#include "rules/trick_rules.h"

namespace {

// Runs the calling of trumps and the handling of the bottom cards. CallTrump records passes and
// calls, with callChair_ marking the standing call; once callsMade_ reaches the chair count,
// EndCalling fixes the trump suit and the banker, enters the burying phase and gives the bottom to
// the banker. AcceptBury then takes the banker's chosen cards out of the hand and moves on to
// playing. A card moved into or out of a hand here changes both its record and the chair's count,
// and the two must stay in step.
void LogCallRefused(const char* reason, int chair) {
    LogWrite("%s chair %ld call main failed.", reason, static_cast<long>(chair));
}

constexpr const char* kOvercallFailed = " 反叫或者补叫失败。";

}  // namespace

int CTrickRules::ShownCardsMustBeHeld() { return 1; }

// Answers 1 for an accepted pass or call and 0 for a refusal, which leaves the standing call as it
// was. Only a pass, a count of 0, raises callsMade_ here; a call does not.
int CTrickRules::CallTrump(const CallTrumpRequest& request) {
    const int chair = request.head.chair;
    if (!IsValidChair(chair) || request.count < 0) {
        LogCallRefused(" 叫主无效。", chair);
        return 0;
    }
    if (request.count == 0) {
        // A second pass of the same chair is accepted but counted once.
        if (!(statusWords_[chair] & CHAIRSTATUS_CALLED)) {
            statusWords_[chair] |= CHAIRSTATUS_CALLED;
            ++callsMade_;
        }
        return 1;
    }
    // A suit outside the four (or the jokers without the no-trump option) would
    // become a trump suit that no card belongs to.
    const bool jokerCall = request.suit == kNoTrumpSuit;
    if ((request.suit < 0 || request.suit > 3) && !(jokerCall && HasRuleOption(OPT_CALL_NO_TRUMP))) {
        LogCallRefused(" 叫主无效。", chair);
        return 0;
    }
    if (ShownCardsMustBeHeld()) {
        // A negative second id means that one card is shown. Two shown cards must have different
        // ids, or one card could pass for a pair.
        const bool held = ChairHoldsCard(chair, request.cardId) &&
                          (request.secondCardId < 0 ||
                           (request.secondCardId != request.cardId && ChairHoldsCard(chair, request.secondCardId)));
        if (!held) {
            LogCallRefused(" 叫主无效。", chair);
            return 0;
        }
    }
    if (IsValidChair(callChair_)) {
        const CallRecord& standing = calls_[callChair_];
        if (HasRuleOption(OPT_SINGLE_CALL)) {
            LogCallRefused(" 不允许补叫或反主，叫主失败。", chair);
            LogCallRefused(kOvercallFailed, chair);
            return 0;
        }
        if (callChair_ == chair) {
            if (request.suit == standing.suit && !HasRuleOption(OPT_REINFORCE_CALL)) {
                LogCallRefused(" 不允许补叫，补叫失败。", chair);
                return 0;
            }
            if (request.suit != standing.suit && !HasRuleOption(OPT_OVERCALL_OWN)) {
                LogCallRefused(" 不允许反自己，反叫失败。", chair);
                return 0;
            }
        }
        const bool jokersAllowed = HasRuleOption(OPT_CALL_NO_TRUMP) && request.count >= deckCount_;
        // A count of 2 overcalls a count of 1, but 1 never overcalls 1. Between equal counts of 2
        // or more, jokers beat a suit, jokers of higher rank beat lower ones, and with
        // OPT_OVERCALL_BY_SUIT a call in suit 3 beats one in suit 1. Jokers also need a count of
        // at least deckCount_.
        bool wins = false;
        if (jokerCall && !jokersAllowed) {
            wins = false;
        } else if (request.count > standing.count) {
            wins = true;
        } else if (request.count == standing.count && request.count >= 2) {
            if (jokerCall)
                wins = standing.suit != kNoTrumpSuit || request.rank > standing.rank;
            else
                wins = HasRuleOption(OPT_OVERCALL_BY_SUIT) && CompareSuits(request.suit, standing.suit) > 0;
        }
        if (!wins) {
            LogCallRefused(kOvercallFailed, chair);
            return 0;
        }
    }
    callChair_ = chair;
    CallRecord& record = calls_[chair];
    record = CallRecord{};
    record.cardId = request.cardId;
    record.suit = request.suit;
    record.rank = request.rank;
    record.count = request.count;
    record.secondCardId = request.secondCardId;
    return 1;
}

// Answers 0 and changes nothing while the calling is still open. The banker must be settled before
// the bottom is given, since the cards go to banker_.
int CTrickRules::EndCalling() {
    if (callsMade_ < chairCount_) return 0;
    if (IsValidChair(callChair_)) {
        trumpSuit_ = calls_[callChair_].suit;
        winningCallCount_ = calls_[callChair_].count;
        banker_ = GetCallBanker();
    } else {
        // Nobody called, so one of the suits 0 to 3 is drawn and banker_ stays as it was.
        trumpSuit_ = RandomChair(4, Random());
        winningCallCount_ = 0;
    }
    Table(trumpSuit_, trumpRank_);  // the hand's tables are ready before its first play
    EnterBuryingPhase();
    TurnToBanker();
    GiveBottomToBanker();
    return 1;
}

int CTrickRules::CompareSuits(int a, int b) { return a == b ? 0 : a < b ? -1 : 1; }

// The caller becomes banker in hand 1 or when the table flag is set; otherwise the call decides
// only trumps and the banker stays.
int CTrickRules::GetCallBanker() {
    if (handNumber_ == 1 || (tableFlags_ & TABLEFLAG_CALLER_BANKER)) return callChair_;
    return banker_;
}

// ---- The bottom ----------------------------------------------------------------------------

int CTrickRules::GiveBottomToBanker() {
    // The bottom is the deck's last records: 108 cards with a bottom of 8 give records 100 to 107.
    return GiveRecordsToBanker(static_cast<int>(Deck().size()) - bottomCards_);
}

int CTrickRules::GiveRecordsToBanker(int first) {
    if (!IsValidChair(banker_) || first < 0) return 0;
    int given = 0;
    for (int i = first; i < first + bottomCards_ && i < static_cast<int>(Deck().size()); ++i) {
        CardRecord& record = RecordAt(i);
        // A second call must not count the same cards into the hand again.
        if (record.state != CARD_IN_DECK) continue;
        MoveCard(record, CARD_IN_HAND, banker_);
        IncCountOfCard(banker_, record.id);
        ++given;
    }
    return given;
}

// The list must be complete: with a bottom of 8, a list of seven cards is refused.
int CTrickRules::CanBury(const BuryBottomRequest& request) {
    if (!IsValidChair(banker_) || bottomCards_ <= 0) return 0;
    if (CountListIds(request.cards, bottomCards_) != bottomCards_) return 0;
    return ChairHoldsCardList(banker_, request.cards, bottomCards_);
}

int CTrickRules::AcceptBury(const BuryBottomRequest& request) {
    // Tested before the phase changes, so a refused burial leaves phase and turn alone; BuryBottom
    // tests again for callers that reach it directly.
    if (!CanBury(request)) return 0;
    EnterPlayingPhase();
    TurnToBanker();
    return BuryBottom(request);
}

int CTrickRules::BuryBottom(const BuryBottomRequest& request) {
    // Burying cards the banker does not hold would drive the counts negative.
    if (!CanBury(request)) return 0;
    std::memcpy(bottom_, request.cards, sizeof bottom_);
    for (int i = 0; i < bottomCards_; ++i) {
        const CardId id = bottom_[i];
        DecCountOfCard(banker_, id);
        // The record is dereferenced without a test, which relies on CanBury having found the
        // cards in the banker's hand.
        MoveCard(*FindRecord(id), CARD_BURIED, banker_);
    }
    return 1;
}

int CTrickRules::EnterBuryingPhase() {
    ClearPhaseBits(PHASE_CALLING);
    AddPhaseBits(PHASE_BURYING);
    return phase_;
}

int CTrickRules::EnterPlayingPhase() {
    ClearPhaseBits(PHASE_BURYING);
    AddPhaseBits(PHASE_PLAYING);
    return phase_;
}
