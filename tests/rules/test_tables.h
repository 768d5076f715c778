#pragma once
// Small tables for the rules tests: a card table that decodes cards as the game
// does and deals the game's way, and helpers that seat users.
#include <array>

#include "rules/card.h"
#include "rules/card_table_logic.h"
#include "rules/table_utils.h"

namespace rules_test {

inline TableParams ParamsWithOptions(int ruleOptions) {
    TableParams p = kGameTableParams;
    p.ruleOptions = ruleOptions;
    return p;
}

inline TableUser User(int id, int score = 100, int silver = 1000) {
    TableUser u;
    u.userId = id;
    u.score = score;
    u.silver = silver;
    return u;
}

// Seats users 101, 102, ... at every chair, each with the chair options given.
template <typename Table>
void SeatAll(Table& table, int chairOptions = 0, int silver = 1000) {
    for (int c = 0; c < table.ChairCount(); ++c) {
        table.SeatUser(c, User(101 + c, 100, silver));
        table.SetChairOptions(c, chairOptions);
    }
}

// The card layer with real card decoding, a random banker in the first hand and
// the short deal without threes and fours, as the game's rules object has them.
class CDeckTable : public CCardTableLogic {
public:
    explicit CDeckTable(const TableParams& params = kGameTableParams) : CCardTableLogic(params) {}

    int GetCardSuit(CardId id) override { return CardSuit(id); }
    int GetCardRank(CardId id) override { return CardRank(id); }
    CardId MakeCardId(int suit, int rank) override { return CardIdOf(suit, rank); }
    int ChooseBanker() override { return handNumber_ == 1 ? RandomChair(chairCount_, Random()) : banker_; }
    int ShuffleAndDeal() override {
        if (AllChairsCarry(CHAIROPT_NO_THREES_FOURS)) SetMaxHandCards(29);
        return CCardTableLogic::ShuffleAndDeal();
    }
    int BuildCardRecords(const int* permutation, int count) override {
        if (!AllChairsCarry(CHAIROPT_NO_THREES_FOURS)) return CCardTableLogic::BuildCardRecords(permutation, count);
        BuildCardRecordsHoldingBack(permutation, count, 2, 3);
        return count;
    }
    int GetCardsPerChair() override { return maxHandCards_ - bottomCards_; }

    // Access for the tests.
    using CCardTableLogic::FillRoundStartCardPart;
    using CCardTableLogic::FillSnapshotCardPart;
    void SetDealStart(int chair) { dealStartChair_ = chair; }
    void SetBankerForTest(int chair) { banker_ = chair; }
    void SetCurrentForTest(int chair) { currentChair_ = chair; }
    void AddCaptured(int chair, CardId id, int points) {
        capturedCards_[chair][capturedCount_[chair]++] = id;
        capturedPoints_[chair] += points;
    }
    void BuildOrderedDeck() {
        std::array<int, kDeckCards> order{};
        for (int i = 0; i < kDeckCards; ++i) order[static_cast<size_t>(i)] = i;
        ClearDeck();
        BuildCardRecords(order.data(), kDeckCards);
    }
};

}  // namespace rules_test
