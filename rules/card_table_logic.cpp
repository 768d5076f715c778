// The deck: building, shuffling, dealing, holdings and the count conversions.
#include "rules/card_table_logic.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "rules/card_lists.h"
#include "rules/table_utils.h"

// The lower bound of 1 on totalCards_ matters because Deal takes positions modulo it, and the
// upper bound because Shuffle writes that many ids into an array of kDeckCards.
CCardTableLogic::CCardTableLogic(const TableParams& params)
    : CTableLogic(params),
      // Clamped to the card ids and to the fixed lists and count arrays every record
      // is built from.
      totalCards_(std::clamp(params.totalCards, 1, kDeckCards)),
      deckCount_(params.deckCount),
      maxHandCards_(std::clamp(params.maxHandCards, 0, kPlaySlots)),
      bottomCards_(std::clamp(params.bottomCards, 0, kBottomSlots)),
      countSlots_(std::clamp(params.countSlots, 0, kCountSlotsMax)),
      suitStride_(params.suitStride),
      rankSlots_(std::clamp(params.rankSlots, 0, kCountSlotsMax)),
      minTractorLength_(params.minTractorLength),
      thinkSeconds_(params.thinkSeconds),
      timeValueA_(params.timeValueA),
      timeValueB_(params.timeValueB),
      maxBid_(params.maxBid),
      minBid_(params.minBid),
      defaultBid_(params.defaultBid) {
    // deckIndex_ has no initializer in the class, so this call is what first fills it with -1. It
    // must come after defaultBid_ is set, since winningBid_ is copied from it.
    ResetCardState(1);
}

int CCardTableLogic::MinTractorLength(int groupSize) const {
    return groupSize >= 0 && groupSize < 16 ? minTractorLength_[static_cast<size_t>(groupSize)] : 0;
}

const CardCounts& CCardTableLogic::ChairCounts(int chair) const {
    static const CardCounts kNone{};
    return IsValidChair(chair) ? counts_[chair] : kNone;
}

const CardSet& CCardTableLogic::ChairCards(int chair) const {
    static const CardSet kNone;
    return IsValidChair(chair) ? hands_[chair] : kNone;
}

// For an invalid chair the list is all zeros, and 0 is also a valid card id, so the ids alone do
// not tell an empty slot from a card.
const CardId* CCardTableLogic::CapturedCards(int chair) const {
    static const CardId kNone[kPlaySlots] = {};
    return IsValidChair(chair) ? capturedCards_[chair] : kNone;
}

void CCardTableLogic::Reset(int full) {
    CTableLogic::Reset(full);
    ResetCardState(full);
}

void CCardTableLogic::ResetCardState(int full) {
    // The two chairs outlast a reset with full zero, so a choice made by ContinueFromResult is not
    // lost to it.
    if (full) {
        dealStartChair_ = -1;
        firstChair_ = -1;
    }
    ClearDeck();
    for (auto& counts : counts_) counts.fill(0);
    std::memset(bottom_, 0, sizeof bottom_);
    bidCount_ = 0;
    std::memset(bids_, 0, sizeof bids_);
    winningBid_ = defaultBid_;
    dealOffset_ = 0;
    cutPosition_ = -1;
    turnedCard_ = kNoCard;
    runningPoints_ = 0;
    std::memset(capturedCards_, 0, sizeof capturedCards_);
    std::memset(capturedCount_, 0, sizeof capturedCount_);
    lastPlayTick_ = 0;
    trickPlays_ = 0;
}

// ---- Shuffling and dealing ---------------------------------------------------------

int CCardTableLogic::ShuffleAndDeal() {
    // The order counts. Deal reads the offset and the start chair, GetTurnedCard needs the
    // shuffled deck and cutPosition_, and GetFirstChair answers the banker chosen above. With 108
    // cards the cut is 54, so the turned card is the record at index 54.
    Shuffle();
    banker_ = ChooseBanker();
    dealOffset_ = GetDealOffset();
    dealStartChair_ = PickDealStartChair();
    Deal();
    cutPosition_ = GetCutPosition();
    turnedCard_ = GetTurnedCard();
    firstChair_ = GetFirstChair();
    return 1;
}

int CCardTableLogic::ContinueFromResult(const void* result, size_t size) {
    dealStartChair_ = PickNextDealStartChair();
    firstChair_ = GetNextFirstChair();
    return CTableLogic::ContinueFromResult(result, size);
}

int CCardTableLogic::AddWrapsToSet(const HandResultRecord& result) {
    setNumber_ += result.levelWraps;
    return setNumber_;
}

int CCardTableLogic::SetSidesByBanker() {
    // With four chairs and banker 2 the sides become 1, 1, 0, 1. A banker of -1 puts every chair
    // on side 1.
    for (int c = 0; c < chairCount_; ++c) sides_[c] = c == banker_ ? 0 : 1;
    return 1;
}

int CCardTableLogic::GetDealOffset() { return 0; }

int CCardTableLogic::GetCutPosition() { return totalCards_ / 2; }

CardId CCardTableLogic::GetTurnedCard() { return GetRecordId(cutPosition_); }

int CCardTableLogic::PickDealStartChair() { return RandomChair(chairCount_, Random()); }

int CCardTableLogic::GetFirstChair() { return banker_; }

int CCardTableLogic::PickNextDealStartChair() { return RandomChair(chairCount_, Random()); }

int CCardTableLogic::GetNextFirstChair() { return banker_; }

int CCardTableLogic::IsTrickClosed() { return (phase_ & PHASE_TRICK_OPEN) ? 0 : 1; }

int CCardTableLogic::NextChairWithCards(int chair) {
    int c = chair;
    // One step fewer than there are chairs, so the search ends before it comes round to the chair
    // asked about. The answer is -1 when none of the chairs visited has cards.
    for (int i = 1; i < chairCount_; ++i) {
        c = GetNextChair(c);
        if (CardsLeft(c) > 0) return c;
    }
    return -1;
}

int CCardTableLogic::Shuffle() {
    std::array<int, kDeckCards> permutation;
    RandomPermutation(permutation.data(), totalCards_, Random());
    // A new deal always starts from an empty deck, even without a reset before it.
    ClearDeck();
    BuildCardRecords(permutation.data(), totalCards_);
    return 1;
}

int CCardTableLogic::BuildCardRecords(const int* permutation, int count) {
    for (int i = 0; i < count; ++i) AppendCardRecord(permutation[i]);
    return count;
}

void CCardTableLogic::BuildCardRecordsHoldingBack(const int* permutation, int count, int lowRank, int highRank) {
    auto heldBack = [&](CardId id) {
        const int suit = GetCardSuit(id);
        const int rank = GetCardRank(id);
        return suit >= 0 && suit < 4 && rank >= lowRank && rank <= highRank;
    };
    // The first pass appends the cards that are not held back, the second those that are. If only
    // the first and third of the ids a, b, c, d are held back, the deck becomes b, d, a, c.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            const CardId id = permutation[i];
            if (heldBack(id) != (pass == 1)) continue;
            AppendCardRecord(id);
        }
    }
}

// The division rounds down: 54 cards with a bottom of 3 and three chairs give 17 each. Any
// remainder is dealt to no chair and stays in the deck.
int CCardTableLogic::GetCardsPerChair() { return (totalCards_ - bottomCards_) / chairCount_; }

// Deals one card to each chair per pass, going down through the chair numbers: with four chairs
// and start 1 the order is 1, 0, 3, 2. An invalid start chair counts as 0.
int CCardTableLogic::Deal() {
    // Hands are dealt afresh; counts left from an earlier deal would double them.
    for (auto& counts : counts_) counts.fill(0);
    const int deckSize = static_cast<int>(deck_.size());
    const int start = IsValidChair(dealStartChair_) ? dealStartChair_ : 0;
    int a = dealOffset_;
    const int passes = GetCardsPerChair();
    for (int pass = 0; pass < passes; ++pass) {
        int c = start;
        for (int k = 0; k < chairCount_; ++k) {
            // The wrap lets a deal that starts at an offset use the cards before it as well. If
            // the deck has fewer records than totalCards_, a missing position costs the chair that
            // card, and the later positions stay in step.
            const int position = a % totalCards_;
            if (position < deckSize) {
                CardRecord& record = deck_[static_cast<size_t>(position)];
                // MoveCard updates the chair's card set and IncCountOfCard its counts. Both are
                // needed, because holding tests read the set while CardsLeft reads the counts.
                MoveCard(record, CARD_IN_HAND, c);
                IncCountOfCard(c, record.id);
            }
            ++a;
            // Adding chairCount_ first keeps the value from going negative: of four chairs, chair
            // 0 is followed by (0 + 4 - 1) % 4 = 3.
            c = (c + chairCount_ - 1) % chairCount_;
        }
    }
    // The bottom follows the last card dealt. Only ids are copied, so these records stay in the
    // deck state without an owner; a position past the end of the deck gives kNoCard.
    for (int i = 0; i < bottomCards_; ++i) bottom_[i] = GetRecordId((a + i) % totalCards_);
    return 1;
}

int CCardTableLogic::IsDeckComplete() {
    int kinds[kCountSlotsMax] = {};
    for (const CardRecord& record : deck_) {
        const int kind = KindOfCard(record.id);
        if (kind >= 0) ++kinds[kind];
    }
    for (int kind = 1; kind < countSlots_; ++kind) {
        // Slots of rank 0 are not checked. With a stride of 16 these are 16, 32 and 48; slot 0 is
        // already left out by the loop start. Every other kind must occur exactly deckCount_
        // times.
        if (suitStride_ > 0 && kind % suitStride_ == 0) continue;
        if (kinds[kind] != deckCount_) return 0;
    }
    return 1;
}

// ---- Holdings -------------------------------------------------------------------------

void CCardTableLogic::ClearDeck() {
    // Records, index and hand sets describe the same cards and must be emptied together, or the
    // index would point into a vector that no longer has those records. The counts per chair are
    // not touched here.
    deck_.clear();
    std::fill(std::begin(deckIndex_), std::end(deckIndex_), int16_t{-1});
    for (CardSet& hand : hands_) hand = CardSet{};
}

// A repeated id or one that is no card still gets a record, which the loops over the deck see, but
// FindRecord does not reach it.
void CCardTableLogic::AppendCardRecord(CardId id) {
    if (CardSet::IsCard(id) && deckIndex_[id] < 0) deckIndex_[id] = static_cast<int16_t>(deck_.size());
    deck_.push_back(CardRecord{id, GetCardSuit(id), GetCardRank(id), CARD_IN_DECK, -1, -1, 0});
}

void CCardTableLogic::MoveCard(CardRecord& record, int state, int owner) {
    // Only the first record of an id stands for the card in the chairs' sets.
    const bool indexed = CardSet::IsCard(record.id) && &deck_[static_cast<size_t>(deckIndex_[record.id])] == &record;
    // This must run before the record is overwritten, since it needs the old state and owner. The
    // counts are left to the caller.
    if (indexed && record.state == CARD_IN_HAND && IsValidChair(record.owner)) hands_[record.owner].Remove(record.id);
    record.state = state;
    record.owner = owner;
    if (indexed && state == CARD_IN_HAND && IsValidChair(owner)) hands_[owner].Add(record.id);
}

// Runs on the first lookup and not in the constructor, where the virtual suit and rank hooks of a
// derived class would not yet be in force. Nothing clears built, so a hook must keep giving the
// same answer for an id.
void CCardTableLogic::Decode() {
    for (CardId id = 0; id < kDeckCards; ++id) {
        const int kind = GetCountIndex(id);
        decoding_.kind[id] = static_cast<int8_t>(IsCountIndex(kind) ? kind : -1);
        decoding_.points[id] = static_cast<int8_t>(GetCardPoints(id));
    }
    decoding_.built = true;
}

int CCardTableLogic::FindRecordIndex(CardId id) { return CardSet::IsCard(id) ? deckIndex_[id] : -1; }

// The pointer goes into the deck's vector, so it must not be kept across a call that clears the
// deck or appends to it.
CardRecord* CCardTableLogic::FindRecord(CardId id) {
    const int index = FindRecordIndex(id);
    return index < 0 ? nullptr : &deck_[static_cast<size_t>(index)];
}

CardId CCardTableLogic::GetRecordId(int index) {
    return index >= 0 && index < static_cast<int>(deck_.size()) ? deck_[static_cast<size_t>(index)].id : kNoCard;
}

int CCardTableLogic::CardsLeft(int chair) { return IsValidChair(chair) ? TotalCount(counts_[chair]) : 0; }

int CCardTableLogic::ChairHoldsCard(int chair, CardId id) {
    return IsValidChair(chair) && hands_[chair].Contains(id) ? 1 : 0;
}

int CCardTableLogic::ChairHoldsCards(int chair, const CardId* ids) { return ChairHoldsCardList(chair, ids, kPlaySlots); }

// Gaps in the list are allowed, but a list without cards answers 0. For a chair holding 5 and 7,
// the list 5, kNoCard, 7 answers 1 and the list 5, 5 answers 0.
int CCardTableLogic::ChairHoldsCardList(int chair, const CardId* ids, int n) {
    if (!ids || !IsValidChair(chair)) return 0;
    CardSet cards;
    for (int i = 0; i < n; ++i)
        if (ids[i] != kNoCard && !cards.Add(ids[i])) return 0;  // not a card, or given twice
    return !cards.Empty() && cards.IsSubsetOf(hands_[chair]) ? 1 : 0;
}

int CCardTableLogic::GetChairHandIds(int chair, CardId* out, int n) {
    if (!out) return 0;
    ClearIdList(out, n);
    int written = 0;
    for (const CardRecord& record : deck_) {
        if (written >= n) break;
        if (record.state == CARD_IN_HAND && record.owner == chair) out[written++] = record.id;
    }
    return written;
}

CardId CCardTableLogic::FirstCardOf(int chair) {
    for (const CardRecord& record : deck_)
        if (record.state == CARD_IN_HAND && record.owner == chair) return record.id;
    return kNoCard;
}

int CCardTableLogic::GetOwner(CardId id) {
    const CardRecord* record = FindRecord(id);
    return record ? record->owner : -1;
}

int CCardTableLogic::GetState(CardId id) {
    const CardRecord* record = FindRecord(id);
    return record ? record->state : kCardNotInDeck;
}

// The hand set follows the new state, but the counts do not. A caller that moves a card into or
// out of a hand has to adjust them with IncCountOfCard or DecCountOfCard.
int CCardTableLogic::SetState(CardId id, int state) {
    CardRecord* record = FindRecord(id);
    if (!record) return kCardNotInDeck;
    const int old = record->state;
    MoveCard(*record, state, record->owner);
    return old;
}

int CCardTableLogic::SetOwner(CardId id, int owner) {
    CardRecord* record = FindRecord(id);
    if (!record) return kCardNotInDeck;
    const int old = record->owner;
    MoveCard(*record, record->state, owner);
    return old;
}

int CCardTableLogic::TransferCard(CardId id, int chair) {
    CardRecord* record = FindRecord(id);
    if (!record || record->state != CARD_IN_HAND || record->owner == chair || !IsValidChair(chair)) return 0;
    // The old owner's count is lowered while the record still names that owner; after MoveCard it
    // would name the new chair.
    DecCountOfCard(record->owner, id);
    IncCountOfCard(chair, id);
    MoveCard(*record, CARD_IN_HAND, chair);
    return 1;
}

int CCardTableLogic::RemovePlayedCards(int chair, const CardId* ids) {
    if (!ids) return 0;
    int removed = 0;
    for (int i = 0; i < kPlaySlots; ++i) {
        // Only cards the chair holds leave its hand; anything else would corrupt its counts.
        if (ids[i] == kNoCard || !ChairHoldsCard(chair, ids[i])) continue;
        // FindRecord cannot answer null here, as only indexed records enter a hand set. The move
        // also takes the id out of the set, so a second copy of it in the list is skipped and not
        // counted twice.
        MoveCard(*FindRecord(ids[i]), CARD_PLAYED, chair);
        DecCountOfCard(chair, ids[i]);
        ++removed;
    }
    lastPlayTick_ = Now();
    return removed;
}

// Does no checks of its own: an id without a record would dereference null, and a card not held
// would still lower the count of its kind. Callers must have validated the play.
void CCardTableLogic::TakePlayedCards(int chair, const CardId* cards, int count) {
    for (int i = 0; i < count; ++i) {
        MoveCard(*FindRecord(cards[i]), CARD_PLAYED, chair);
        DecCountAt(chair, KindOfCard(cards[i]));
    }
    lastPlayTick_ = Now();
}

int CCardTableLogic::DecCountOfCard(int chair, CardId id) { return DecCountAt(chair, KindOfCard(id)); }

int CCardTableLogic::IncCountOfCard(int chair, CardId id) { return IncCountAt(chair, KindOfCard(id)); }

int CCardTableLogic::DecCountAt(int chair, int kind) {
    // A count stops at zero, and the answer 0 tells the caller that nothing was taken.
    if (!IsValidChair(chair) || !IsCountIndex(kind) || counts_[chair][static_cast<size_t>(kind)] <= 0) return 0;
    --counts_[chair][static_cast<size_t>(kind)];
    return 1;
}

int CCardTableLogic::IncCountAt(int chair, int kind) {
    if (!IsValidChair(chair) || !IsCountIndex(kind)) return 0;
    ++counts_[chair][static_cast<size_t>(kind)];
    return 1;
}

int CCardTableLogic::IsTurnedCard(CardId id) {
    if (turnedCard_ == kNoCard) return 0;
    // Compares suit and rank, not the id, so another copy of the turned card in a multiple deck
    // matches too.
    return GetCardSuit(id) == GetCardSuit(turnedCard_) && GetCardRank(id) == GetCardRank(turnedCard_) ? 1 : 0;
}

// ---- Lists and counts ---------------------------------------------------------------

int CCardTableLogic::IdsToCounts(const CardId* ids, int n, CardCounts& out) {
    if (!ids) return 0;
    int counted = 0;
    for (int i = 0; i < n; ++i) {
        const int kind = KindOfCard(ids[i]);
        if (kind < 0) continue;
        ++out[static_cast<size_t>(kind)];
        ++counted;
    }
    return counted;
}

int CCardTableLogic::CountsToIds(const CardCounts& counts, const CardId* ids, int n, CardId* out) {
    if (!ids || !out) return 0;
    // out is cleared before ids is read, so the two must not be the same array.
    ClearIdList(out, n);
    int written = 0;
    for (int kind = 0; kind < countSlots_; ++kind) {
        // The count only switches a kind on and sets no limit: a count of 1 with two such cards in
        // the list writes both.
        if (counts[static_cast<size_t>(kind)] == 0) continue;
        for (int i = 0; i < n && written < n; ++i)
            if (KindOfCard(ids[i]) == kind) out[written++] = ids[i];
    }
    return written;
}

int CCardTableLogic::CountsToChairIds(const CardCounts& counts, CardId* out, int chair) {
    if (!out) return 0;
    ClearIdList(out, kPlaySlots);
    // Kind by kind, the chair's cards of that kind in deck order.
    int written = 0;
    for (int kind = 0; kind < countSlots_; ++kind) {
        // Here the count is a limit. If 2 are wanted and the chair holds 1, one id is written and
        // the shortfall shows only in the answer.
        int wanted = counts[static_cast<size_t>(kind)];
        for (size_t i = 0; i < deck_.size() && wanted > 0 && written < kPlaySlots; ++i) {
            const CardRecord& record = deck_[i];
            if (record.state != CARD_IN_HAND || record.owner != chair || KindOfCard(record.id) != kind) continue;
            out[written++] = record.id;
            --wanted;
        }
    }
    return written;
}

int CCardTableLogic::TakeRecordOfKind(std::vector<CardRecord>& work, int kind, int chair) {
    for (size_t i = 0; i < work.size(); ++i) {
        CardRecord& record = work[i];
        if (record.state == CARD_IN_HAND && record.owner == chair && KindOfCard(record.id) == kind) {
            // The mark makes the next call for the same kind find the next card. It is set
            // directly, without MoveCard, because work is a copy and the real hand must not
            // change.
            record.state = CARD_PICKED;
            return static_cast<int>(i);
        }
    }
    return -1;
}

CardId CCardTableLogic::FindAnyRecordOfKind(int kind) {
    for (const CardRecord& record : deck_)
        if (KindOfCard(record.id) == kind) return record.id;
    return kNoCard;
}

// With a stride of 16, suit 2 and rank 5 give 2 * 16 + 5 = 37. A result outside the count slots is
// turned into -1 by Decode.
int CCardTableLogic::GetCountIndex(CardId id) { return GetCardSuit(id) * suitStride_ + GetCardRank(id); }

// Counts distinct kinds, not cards: counts of 0, 2, 1 give 2 here and 3 in TotalCount.
int CCardTableLogic::CountKinds(const CardCounts& counts) {
    int kinds = 0;
    for (int i = 0; i < countSlots_; ++i)
        if (counts[static_cast<size_t>(i)] != 0) ++kinds;
    return kinds;
}

int CCardTableLogic::CountRanks(const int* ranks) {
    int kinds = 0;
    for (int i = 0; i < rankSlots_; ++i)
        if (ranks[i] != 0) ++kinds;
    return kinds;
}

int CCardTableLogic::TotalCount(const CardCounts& counts) { return SumInts(counts.data(), countSlots_); }

int CCardTableLogic::TotalRanks(const int* ranks) { return SumInts(ranks, rankSlots_); }

int CCardTableLogic::FirstKind(const CardCounts& counts) {
    for (int i = 0; i < countSlots_; ++i)
        if (counts[static_cast<size_t>(i)] != 0) return i;
    return -1;
}

// Slot 0 is a possible answer, so callers must test for a negative value and not for zero. ranks
// must have rankSlots_ entries.
int CCardTableLogic::FirstRank(const int* ranks) {
    for (int i = 0; i < rankSlots_; ++i)
        if (ranks[i] != 0) return i;
    return -1;
}

int CCardTableLogic::GetCardSuit(CardId /*id*/) { return 0; }

// Ranks start at 1, which leaves slot 0 of the counts unused, in line with IsDeckComplete skipping
// it.
int CCardTableLogic::GetCardRank(CardId id) { return id + 1; }

CardId CCardTableLogic::MakeCardId(int /*suit*/, int /*rank*/) { return kNoCard; }

// Bits set in mask are ignored: 0x13 and 0x23 with mask 0x30 both leave 3 and so count as the
// same.
int CCardTableLogic::SameIgnoringBits(int a, int b, int mask) { return (a & ~mask) == (b & ~mask) ? 1 : 0; }

int CCardTableLogic::GetCardPoints(CardId id) {
    const int rank = GetCardRank(id);
    return rank == 4 ? 5 : (rank == 9 || rank == 12) ? 10 : 0;
}
