#pragma once
// Cards by name and small rules objects for the trump, play and follow tests.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rules/card.h"
#include "rules/card_lists.h"
#include "rules/trump_rules.h"
#include "test_tables.h"

namespace rules_test {

inline constexpr int kDiamonds = 0;
inline constexpr int kClubs = 1;
inline constexpr int kHearts = 2;
inline constexpr int kSpades = 3;

// One card name: "2".."10", "J", "Q", "K", "A" and a suit letter d c h s, or SJ / BJ.
// Answers suit and rank value.
inline bool ParseCard(const std::string& name, int* suit, int* rank) {
    if (name == "SJ" || name == "BJ") {
        *suit = 4;
        *rank = name == "SJ" ? 1 : 2;
        return true;
    }
    if (name.size() < 2) return false;
    const std::string face = name.substr(0, name.size() - 1);
    const std::string suits = "dchs";
    const size_t s = suits.find(name.back());
    if (s == std::string::npos) return false;
    static const char* kFaces[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    for (int r = 0; r < 13; ++r) {
        if (face == kFaces[r]) {
            *suit = static_cast<int>(s);
            *rank = r + 1;
            return true;
        }
    }
    return false;
}

// Card ids from names separated by spaces; a card named again is its other copy.
inline std::vector<CardId> Cards(const std::string& text) {
    std::vector<CardId> ids;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        if (end > pos) {
            int suit = 0, rank = 0;
            EXPECT_TRUE(ParseCard(text.substr(pos, end - pos), &suit, &rank)) << text.substr(pos, end - pos);
            CardId id = suit == 4 ? 103 + rank : CardIdOf(suit, rank);
            const CardId copy = suit == 4 ? id + 2 : id + 13;
            for (CardId seen : ids)
                if (seen == id) id = copy;
            ids.push_back(id);
        }
        pos = end;
    }
    return ids;
}

inline int Kind(const std::string& name) {
    int suit = 0, rank = 0;
    EXPECT_TRUE(ParseCard(name, &suit, &rank)) << name;
    return suit * kSuitStride + rank;
}

inline CardCounts CountsOf(const std::vector<CardId>& ids) {
    CardCounts counts{};
    for (CardId id : ids) ++counts[static_cast<size_t>(KindIndex(id))];
    return counts;
}

// A list of n slots, padded with -1.
inline std::vector<CardId> Slots(const std::vector<CardId>& ids, int n = kHandSlots) {
    std::vector<CardId> slots(static_cast<size_t>(n), kNoCard);
    for (size_t i = 0; i < ids.size() && i < slots.size(); ++i) slots[i] = ids[i];
    return slots;
}

inline std::vector<CardId> Slots(const std::string& text, int n = kHandSlots) { return Slots(Cards(text), n); }

// The game's rules object with a few handles for the tests: fixed hands, the banker
// and the current trick.
class CTestTrumpRules : public CTrumpRules {
public:
    explicit CTestTrumpRules(const TableParams& params = kGameTableParams) : CTrumpRules(params) {}

    int ChooseBanker() override { return fixedBanker_; }
    void SetFixedBanker(int chair) { fixedBanker_ = chair; }
    void SetBankerForTest(int chair) { banker_ = chair; }
    void SetTrumpForTest(int suit) {
        trumpSuit_ = suit;
        trumpRank_ = lowestLevel_;
    }
    void SetHandNumberForTest(int hand) { handNumber_ = hand; }

    // A deck in id order in which the chair holds exactly these cards.
    void GiveHand(int chair, const std::vector<CardId>& ids) {
        if (Deck().empty()) {
            std::array<int, kDeckCards> order{};
            for (int i = 0; i < kDeckCards; ++i) order[static_cast<size_t>(i)] = i;
            BuildCardRecords(order.data(), kDeckCards);
        }
        for (CardId id : ids) {
            CardRecord* record = FindRecord(id);
            ASSERT_NE(record, nullptr);
            MoveCard(*record, CARD_IN_HAND, chair);
            IncCountOfCard(chair, id);
        }
    }

    // The trick as if chair had led these cards.
    void SetLead(int chair, const std::vector<CardId>& ids) {
        trickPlays_ = 1;
        playChairs_[0] = chair;
        ClearIdList(playCards_[0], kPlaySlots);
        for (size_t i = 0; i < ids.size(); ++i) playCards_[0][i] = ids[i];
        playTypes_[0] = GetPlayType(playCards_[0], kPlaySlots, trumpSuit_, trumpRank_);
        leadCount_ = static_cast<int>(ids.size());
        leadClass_ = GetSuitClass(ids[0], trumpSuit_, trumpRank_);
    }

private:
    int fixedBanker_ = 0;
};

}  // namespace rules_test
