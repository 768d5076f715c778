// Follow legality, the follow proposal and the automatic play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "trump_tables.h"

namespace {

using rules_test::Cards;
using rules_test::CTestTrumpRules;
using rules_test::kSpades;
using rules_test::Slots;

constexpr int kTwo = 1;

class FollowTest : public ::testing::Test {
protected:
    int Check(const std::string& lead, const std::string& hand, const std::string& play, int trumpSuit = kSpades) {
        const std::vector<CardId> leadIds = Cards(lead);
        const std::vector<CardId> handIds = Cards(hand);
        // The play names cards of the hand by the same names, copies included.
        std::vector<CardId> playIds;
        std::vector<bool> used(handIds.size());
        for (CardId id : Cards(play)) {
            CardId pick = id;
            for (size_t i = 0; i < handIds.size(); ++i) {
                if (!used[i] && KindIndex(handIds[i]) == KindIndex(id)) {
                    pick = handIds[i];
                    used[i] = true;
                    break;
                }
            }
            playIds.push_back(pick);
        }
        const int cls = rules.GetSuitClass(leadIds[0], trumpSuit, kTwo);
        const int count = static_cast<int>(leadIds.size());
        return rules.CheckFollow(Slots(handIds).data(), kHandSlots, Slots(playIds).data(),
                                 static_cast<int>(playIds.size()), cls, count, Slots(leadIds).data(), trumpSuit, kTwo);
    }
    std::vector<CardId> Propose(const std::string& lead, const std::string& hand, int trumpSuit = kSpades) {
        const std::vector<CardId> leadIds = Cards(lead);
        std::vector<CardId> out(kHandSlots, 7);
        const int cls = rules.GetSuitClass(leadIds[0], trumpSuit, kTwo);
        EXPECT_EQ(rules.SelectFollowCards(Slots(hand).data(), kHandSlots, out.data(), cls,
                                          static_cast<int>(leadIds.size()), Slots(leadIds).data(), trumpSuit, kTwo),
                  1);
        std::vector<CardId> ids;
        for (CardId id : out)
            if (id >= 0) ids.push_back(id);
        EXPECT_EQ(ids.size() + static_cast<size_t>(std::count(out.begin(), out.end(), kNoCard)), out.size());
        return ids;
    }
    CTestTrumpRules rules;
};

TEST_F(FollowTest, SinglesPairsTractorsAndThrows) {
    struct Case {
        const char* lead;
        const char* hand;
        const char* play;
        int legal;
    };
    // Spades trump.
    const Case cases[] = {
        // Singles: the led class while the hand has it.
        {"5h", "9h 3c", "9h", 1},
        {"5h", "9h 3c", "3c", 0},
        {"5h", "3c 4d", "4d", 1},
        {"5h", "2h 9h 3c", "2h", 0},  // the two of hearts is a trump, no heart
        {"5h", "2h 3c", "3c", 1},     // a hand without hearts plays anything
        {"5h", "2h 3c", "2h", 1},
        // Pairs.
        {"5h 5h", "9h 9h Kh 3c", "9h Kh", 0},
        {"5h 5h", "9h 9h Kh 3c", "9h 9h", 1},
        {"5h 5h", "9h Kh 3c 3c", "9h Kh", 1},  // only singles of the class: any two
        {"5h 5h", "9h Kh 3c 3c", "9h 3c", 0},  // keeps back a heart
        {"5h 5h", "9h 3c 4d", "9h 3c", 1},     // too few: every heart goes
        {"5h 5h", "9h 3c 4d", "3c 4d", 0},
        {"As As", "2h 2h 7d 5s 3c", "2h 2h", 1},
        {"As As", "2h 2h 7d 5s 3c", "7d 5s", 0},
        // Tractors.
        {"5h 5h 6h 6h", "Jh Jh Qh Qh 3h 3h 9c", "Jh Jh Qh Qh", 1},
        {"5h 5h 6h 6h", "Jh Jh Qh Qh 3h 3h 9c", "3h 3h Jh Jh", 0},
        {"5h 5h 6h 6h", "9h 9h Jh Jh 3h 9c", "9h 9h Jh Jh", 1},  // no tractor: two pairs
        {"5h 5h 6h 6h", "9h 9h Jh Jh 3h 9c", "9h 9h Jh 3h", 0},
        {"5h 5h 6h 6h", "9h 9h Jh 3h 9c", "9h 9h Jh 3h", 1},
        {"5h 5h 6h 6h 8h 8h", "9h 9h 10h 10h Jh Jh Kh", "9h 9h 10h 10h Jh Jh", 1},
        {"5h 5h 6h 6h 8h 8h", "9h 9h 10h 10h Jh Jh Kh Kh", "10h 10h Jh Jh Kh Kh", 0},  // Q missing: no run
        // A tractor along the trump ladder, with the lowest pairs of a longer run.
        {"3s 3s 4s 4s", "Ks Ks As As 2h 2h 5c", "Ks Ks As As", 1},
        {"3s 3s 4s 4s", "Ks Ks As As 2h 2h 5c", "As As 2h 2h", 1},
        {"3s 3s 4s 4s", "Ks Ks As As 2h 2h 5c", "Ks Ks 2h 2h", 0},
        {"3s 3s 4s 4s", "2h 2h 2c 2c 5s 8c", "2h 2h 2c 2c", 1},  // equal twos make no tractor
        // Trump throws of two tractors followed by one run of four pairs.
        {"8s 8s 9s 9s Js Js Qs Qs", "2d 2d 2s 2s 7h 7h 7s 7s 3c", "2d 2d 2s 2s 7h 7h 7s 7s", 1},
        // ... or by two tractors through the two equal sevens.
        {"8s 8s 9s 9s Js Js Qs Qs", "2s 2s 7d 7d 7h 7h 7s 7s SJ SJ 3c", "2s 2s 7h 7h 7d 7d 7s 7s", 1},
        {"8s 8s 9s 9s Js Js Qs Qs", "2s 2s 7d 7d 7h 7h 7s 7s SJ SJ 3c", "2s 2s 7h 7h 7d 7d SJ SJ", 0},
        // Two tractors led: the hand's runs branch through equal off-suit twos or sevens,
        // and the long tractor must leave the pairs the short one needs.
        {"3s 3s 4s 4s 5s 5s 8s 8s 9s 9s", "As As 2d 2d 2c 2c 2s 2s 7d 7d 7s 7s", "As As 2d 2d 2c 2c 2s 2s 7d 7d", 1},
        {"3s 3s 4s 4s 5s 5s 8s 8s 9s 9s", "2s 2s 7d 7d 7c 7c 7s 7s SJ SJ BJ BJ", "2s 2s 7d 7d 7c 7c 7s 7s SJ SJ", 1},
        {"3s 3s 4s 4s 5s 5s 8s 8s 9s 9s", "As As 2c 2c 2h 2h 2s 2s 7h 7h 7s 7s", "As As 2c 2c 2h 2h 2s 2s 7h 7h", 1},
        {"3s 3s 4s 4s 5s 5s 8s 8s 9s 9s", "As As 2d 2d 2c 2c 2s 2s 7d 7d 7s 7s", "As As 2d 2d 2s 2s 7d 7d 7s 7s", 1},
        // ... and a play that keeps back a pair the second tractor needs is refused.
        {"3s 3s 4s 4s 5s 5s 8s 8s 9s 9s", "As As 2d 2d 2c 2c 2s 2s 7d 7d 7s 7s", "As As 2d 2d 2c 2c 2s 2s 7s 7s", 0},
        {"3s 3s 4s 4s 5s 5s 8s 8s 9s 9s", "As As 2d 2d 2s 2s 7d 7d 7s 7s 5s 6s 3c", "As As 2d 2d 2s 2s 7d 7d 5s 6s", 0},
        // A throw of a pair and singles asks for the pair only.
        {"Qs Qs Ks", "2d 2d 5s 9s 3c", "2d 2d 5s", 1},
        {"Qs Qs Ks", "2d 2d 5s 9s 3c", "2d 5s 9s", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.lead, c.hand, c.play), c.legal) << c.lead << " | " << c.hand << " | " << c.play;
}

TEST_F(FollowTest, RefusesPlaysThatAreNotFromTheHand) {
    EXPECT_EQ(Check("5h", "9h 3c", "9h 3c"), 0);  // wrong count
    EXPECT_EQ(Check("5h", "9h 3c", "Kh"), 0);     // not held
    // The count given must match the ids given, and the same id twice is no pair.
    const std::vector<CardId> hand = Slots("9h 9h 3c");
    const std::vector<CardId> lead = Slots("5h 5h");
    std::vector<CardId> twice = Slots("9h");
    twice[1] = twice[0];
    const int hearts = rules.GetSuitClass(lead[0], kSpades, kTwo);
    EXPECT_EQ(rules.CheckFollow(hand.data(), kHandSlots, twice.data(), 2, hearts, 2, lead.data(), kSpades, kTwo), 0);
    const std::vector<CardId> one = Slots("9h");
    EXPECT_EQ(rules.CheckFollow(hand.data(), kHandSlots, one.data(), 2, hearts, 2, lead.data(), kSpades, kTwo), 0);
}

TEST_F(FollowTest, WithoutStrictFollowOnlyTheClassCounts) {
    CTestTrumpRules loose(rules_test::ParamsWithOptions(kGameTableParams.ruleOptions & ~OPT_STRICT_FOLLOW));
    const std::vector<CardId> lead = Slots("5h 5h");
    const std::vector<CardId> hand = Slots("9h 9h Kh 3c");
    const std::vector<CardId> play = Slots(std::vector<CardId>{hand[0], hand[2]});
    const int hearts = loose.GetSuitClass(lead[0], kSpades, kTwo);
    EXPECT_EQ(loose.CheckFollow(hand.data(), kHandSlots, play.data(), 2, hearts, 2, lead.data(), kSpades, kTwo), 1);
    EXPECT_EQ(rules.CheckFollow(hand.data(), kHandSlots, play.data(), 2, hearts, 2, lead.data(), kSpades, kTwo), 0);
}

TEST_F(FollowTest, ProposalsAreLegalFollows) {
    struct Case {
        const char* lead;
        const char* hand;
        const char* expected;  // empty: only checked for legality
    };
    const Case cases[] = {
        {"5h", "3c 9h Kh", "9h"},
        {"5h 5h", "3c Kh 9h 9h", "9h 9h"},
        {"5h 5h", "3c Kh 4d", "Kh 3c"},
        {"5h 5h 6h 6h", "3h Jh Jh Qh Qh 9h 9h", "Jh Jh Qh Qh"},
        // The tractor of the trump hand, not the two lowest kind indices.
        {"3s 3s 4s 4s", "Ks Ks As As 2h 2h 5c", "Ks Ks As As"},
        {"8s 8s 9s 9s Js Js Qs Qs", "2d 2d 2s 2s 7h 7h 7s 7s 3c 4c", "2d 2d 2s 2s 7h 7h 7s 7s"},
        {"8s 8s 9s 9s Js Js Qs Qs", "2s 2s 7d 7d 7h 7h 7s 7s SJ SJ 3c", ""},
        {"Qs Qs Ks", "3c 2d 2d 5s 9s", "2d 2d 5s"},
    };
    for (const Case& c : cases) {
        const std::vector<CardId> proposal = Propose(c.lead, c.hand);
        const std::vector<CardId> lead = Cards(c.lead);
        ASSERT_EQ(proposal.size(), lead.size()) << c.hand;
        if (*c.expected) {
            std::vector<CardId> want = Cards(c.expected);
            std::vector<int> wantKinds, gotKinds;
            for (CardId id : want) wantKinds.push_back(KindIndex(id));
            for (CardId id : proposal) gotKinds.push_back(KindIndex(id));
            std::sort(wantKinds.begin(), wantKinds.end());
            std::sort(gotKinds.begin(), gotKinds.end());
            EXPECT_EQ(gotKinds, wantKinds) << c.lead << " | " << c.hand;
        }
        const int cls = rules.GetSuitClass(lead[0], kSpades, kTwo);
        EXPECT_EQ(rules.CheckFollow(Slots(c.hand).data(), kHandSlots, Slots(proposal).data(),
                                    static_cast<int>(proposal.size()), cls, static_cast<int>(lead.size()),
                                    Slots(lead).data(), kSpades, kTwo),
                  1)
            << c.lead << " | " << c.hand;
    }
    // A hand smaller than the lead gives what it has.
    EXPECT_EQ(Propose("5h 5h 6h 6h", "3c 9h").size(), 2u);
}

TEST_F(FollowTest, AutomaticPlayFollowsOrLeadsTheFirstCard) {
    rules.SetTrumpForTest(kSpades);
    rules.GiveHand(1, Cards("3c 9h 9h Kh 5s"));
    PlayCardsRequest request{};
    request.head.chair = 1;
    ASSERT_EQ(rules.MakeAutoPlay(request), 1);
    EXPECT_EQ(request.playType, PLAY_SINGLE);
    EXPECT_EQ(request.cardCount, 1);
    EXPECT_EQ(request.cards[0], rules.FirstCardOf(1));
    EXPECT_EQ(request.cards[1], kNoCard);

    rules.SetLead(0, Cards("5h 5h"));
    ASSERT_EQ(rules.MakeAutoPlay(request), 1);
    EXPECT_EQ(request.playType, PLAY_PAIR);
    EXPECT_EQ(request.cardCount, 2);
    EXPECT_EQ(KindIndex(request.cards[0]), rules_test::Kind("9h"));
    EXPECT_EQ(KindIndex(request.cards[1]), rules_test::Kind("9h"));

    PlayCardsRequest empty{};
    empty.head.chair = 2;  // holds nothing
    rules.SetLead(0, Cards("5h"));
    ASSERT_EQ(rules.MakeAutoPlay(empty), 1);
    EXPECT_EQ(empty.cardCount, 0);
    EXPECT_EQ(empty.playType, PLAY_NONE);
}

}  // namespace
