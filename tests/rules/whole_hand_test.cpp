// Whole hands of the game played in code, and the invariants that hold after every
// step of thousands of seeded random hands.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rules/card_lists.h"
#include "rules/tick_source.h"
#include "sanitizer_build.h"
#include "test_tables.h"
#include "tools/table_driver/hand_runner.h"

namespace {

using table_driver::CHandRunner;
using table_driver::MadePlay;
using rules_test::SeatAll;

// Rank values start at 1 for the two, so 4 is a five, 9 a ten and 12 a king, worth 5, 10 and 10.
// Suit 4 holds the jokers, which score nothing. Four suits in two decks give 8 * 25 = 200, the
// total CheckResult expects.
int CardPointsOf(CardId id) {
    const int rank = CardRank(id);
    return CardSuit(id) < 4 && (rank == 4 || rank == 9 || rank == 12) ? (rank == 4 ? 5 : 10) : 0;
}

// Checks every invariant of the table while the runner plays; failures name the seed.
class CInvariantChecker {
public:
    // The hooks capture this, so the checker must stay alive and at the same address for as long
    // as the runner plays.
    CInvariantChecker(CTrumpRules& rules, CHandRunner& runner, uint32_t seed)
        : rules_(rules), seed_(seed) {
        runner.beforePlay = [this](int chair) { BeforePlay(chair); };
        runner.afterPlay = [this](const MadePlay& play) { AfterPlay(play); };
        runner.afterTrick = [this](const std::vector<MadePlay>& trick) { AfterTrick(trick); };
    }

    // Needed before each further hand on the same table. A leader of -1 switches off the leader
    // check for the first trick, and captured points are counted from zero again.
    void NewHand() {
        expectedNext_ = -1;
        expectedLeader_ = -1;
        capturedBefore_ = 0;
    }

    // ASSERT_ leaves only this function, not the hand being played, so a test has to look at
    // HasFailure() itself. MaxHandCards() includes the bottom, which is therefore taken off before
    // multiplying: 33 with a bottom of 8 would give 8 + 25 * 4 = 108.
    void CheckCards() {
        // Every card in play is in one hand, played or buried; the counts agree with the records.
        const int inPlay = rules_.BottomCards() + (rules_.MaxHandCards() - rules_.BottomCards()) * 4;
        int placed = 0;
        CardCounts held[4] = {};
        for (const CardRecord& record : rules_.Deck()) {
            if (record.state == CARD_IN_HAND) {
                // Checked first because owner indexes held on the next line.
                ASSERT_TRUE(record.owner >= 0 && record.owner < 4) << seed_;
                ++held[record.owner][static_cast<size_t>(KindIndex(record.id))];
            }
            if (record.state == CARD_IN_HAND || record.state == CARD_PLAYED || record.state == CARD_BURIED) ++placed;
        }
        ASSERT_EQ(placed, inPlay) << seed_;
        for (int c = 0; c < 4; ++c) {
            const CardCounts& counts = rules_.ChairCounts(c);
            for (size_t k = 0; k < counts.size(); ++k) {
                // With two decks a kind has two copies at most. The count kept per chair must also
                // equal the one rebuilt from the records, so a move that updates only one of them
                // shows up here.
                ASSERT_GE(counts[k], 0) << seed_;
                ASSERT_LE(counts[k], 2) << seed_;
                ASSERT_EQ(counts[k], held[c][k]) << seed_ << " chair " << c << " kind " << k;
            }
        }
    }

    // With a trick open, the chair must be the successor noted by AfterPlay. With none open, it
    // must be the winner noted by AfterTrick, unless this is the hand's first trick.
    void BeforePlay(int chair) {
        ASSERT_EQ(chair, rules_.GetCurrentChair());
        if (rules_.TrickPlays() > 0) {
            ASSERT_EQ(chair, expectedNext_) << seed_;
        } else if (expectedLeader_ >= 0) {
            ASSERT_EQ(chair, expectedLeader_) << seed_;
        }
        // Nobody else may play now.
        CardId other[kPlaySlots];
        // The neighbour stands for the chairs that are not on turn. It offers a card of its own,
        // so that the refusal, answer 0, does not come from naming somebody else's card.
        const int next = (chair + 1) % 4;
        ClearIdList(other, kPlaySlots);
        other[0] = rules_.FirstCardOf(next);
        CardId out[kPlaySlots];
        ASSERT_EQ(rules_.ValidatePlay(next, other, kPlaySlots, 0, out), 0) << seed_;
    }

    void AfterPlay(const MadePlay& play) {
        ++plays_;
        // A failed throw is still a play that was made: the outcome checks below apply to it
        // unchanged, with result 1.
        if (play.validation == -1) ++failedThrows_;
        CheckCards();
        expectedNext_ = rules_.GetNextChair(play.chair);
        // The play's answer tells the table what the play did.
        const PlayOutcome& outcome = play.outcome;
        ASSERT_EQ(outcome.result, 1) << seed_;
        ASSERT_EQ(outcome.nextChair, rules_.GetCurrentChair()) << seed_;
        // The closing play resets the trick's count at once, so zero plays here means that the
        // trick has just ended. The current chair is by then the winner, which is why nextChair
        // and winner are both compared with it.
        ASSERT_EQ(outcome.trickClosed, rules_.TrickPlays() == 0) << seed_;
        ASSERT_EQ(outcome.handOver, (rules_.GetEndFlags() & END_PLAYED_OUT) != 0) << seed_;
        // Summed over the chairs, this checks how much was captured and not by whom. With 35
        // points before and a trick worth 15, the sum must be 50; while the trick is open it must
        // not move.
        int captured = 0;
        for (int c = 0; c < 4; ++c) captured += rules_.GetCapturedPoints(c);
        if (outcome.trickClosed) {
            ASSERT_EQ(outcome.winner, rules_.GetCurrentChair()) << seed_;
            ASSERT_EQ(captured, capturedBefore_ + outcome.points) << seed_;
        } else {
            ASSERT_EQ(outcome.winner, -1) << seed_;
            ASSERT_EQ(captured, capturedBefore_) << seed_;
        }
        capturedBefore_ = captured;
    }

    void AfterTrick(const std::vector<MadePlay>& trick) {
        ASSERT_EQ(trick.size(), 4u) << seed_;
        ++tricks_;
        // Every chair plays as many cards as the leader, so the hands are equally long whenever a
        // trick ends.
        for (int c = 1; c < 4; ++c) ASSERT_EQ(rules_.CardsLeft(c), rules_.CardsLeft(0)) << seed_;
        // The winner leads next, and no other play beats the winner's by the card order.
        const int winnerChair = rules_.GetCurrentChair();
        // This is a position in playing order, not a chair: if chairs 2, 3, 0, 1 play in that
        // order and chair 0 wins, winner is 2. The tie rule below depends on that order.
        int winner = -1;
        for (int i = 0; i < 4; ++i)
            if (trick[static_cast<size_t>(i)].chair == winnerChair) winner = i;
        ASSERT_GE(winner, 0) << seed_;
        expectedLeader_ = winnerChair;
        const PlayType leadType = trick[0].type;
        // In a single or a pair the first card alone gives the strength, so one comparison settles
        // it. Other leads get only the checks above.
        if (leadType == PLAY_SINGLE || leadType == PLAY_PAIR) {
            const int ts = rules_.GetTrumpSuit();
            const int tr = rules_.GetTrumpRank();
            const int leadClass = rules_.GetSuitClass(trick[0].cards[0], ts, tr);
            // A play competes only if it has the lead's type and lies wholly in one suit class,
            // either the lead's or trumps, whose class number is the trump suit. Other plays are
            // discards and cannot win, however high their cards.
            auto qualifies = [&](const MadePlay& p) {
                if (p.type != leadType) return false;
                const int cls = rules_.GetSuitClass(p.cards[0], ts, tr);
                return rules_.CountSuitClasses(p.cards.data(), static_cast<int>(p.cards.size()), ts, tr) == 1 &&
                       (cls == leadClass || cls == ts);
            };
            const MadePlay& best = trick[static_cast<size_t>(winner)];
            ASSERT_TRUE(qualifies(best)) << seed_;
            for (int i = 0; i < 4; ++i) {
                const MadePlay& p = trick[static_cast<size_t>(i)];
                if (i == winner || !qualifies(p)) continue;
                // Of two equal cards the first played wins. If the winner is play 1, an equal play
                // 3 is right, but an equal play 0 should have won instead.
                const int order = rules_.CompareCardIds(p.cards[0], best.cards[0], 0, 0, ts, tr);
                // Earlier plays must be lower than the winner's, later ones may equal it.
                ASSERT_TRUE(order < 0 || (order == 0 && i > winner)) << seed_ << " play " << i;
            }
        }
    }

    // Call this between PlayHand and Continue, while the rules object still holds the bottom, the
    // bid and the banker of the hand in the record.
    void CheckResult(const HandResultRecord& r) {
        EXPECT_EQ(r.endFlags, END_PLAYED_OUT) << seed_;
        EXPECT_EQ(r.chairCount, 4);
        int captured = 0;
        for (int c = 0; c < 4; ++c) captured += r.capturedPoints[c];
        int bottom = 0;
        for (int i = 0; i < rules_.BottomCards(); ++i) {
            EXPECT_EQ(r.bottom[i], rules_.Bottom()[i]);
            bottom += CardPointsOf(r.bottom[i]);
        }
        // The bottom counts here at face value, without its multiplier, because this checks that
        // no card points were lost or doubled.
        EXPECT_EQ(captured + bottom, 200) << seed_;
        EXPECT_TRUE(r.stakeMultiplier == 1 || r.stakeMultiplier == 2 || r.stakeMultiplier == 4) << seed_;
        // A winning bid of 120 gives 1, 80 gives 2 and 40 gives 4.
        EXPECT_EQ(r.stakeMultiplier, 1 << ((120 - rules_.GetWinningBid()) / 40)) << seed_;
        int sum = 0;
        bool bonus = false;
        for (int c = 0; c < 4; ++c) {
            sum += r.scoreChanges[c];
            if (r.bonusPoints[c] != 0) bonus = true;
        }
        EXPECT_EQ(sum, 0) << seed_;
        // The banker plays alone against three, so he gains or loses three times what each
        // opponent does, such as 6 against -2 each. Bonus points break that ratio, so hands with a
        // bonus only have to sum to zero.
        for (int c = 0; c < 4 && !bonus; ++c) {
            if (c == r.banker) continue;
            EXPECT_EQ(r.scoreChanges[r.banker], -3 * r.scoreChanges[c]) << seed_;
        }
        EXPECT_TRUE(r.nextBanker >= 0 && r.nextBanker < 4) << seed_;
        // The bonus is taken off first, since it could turn the sign of the change. A remainder of
        // zero counts as not won.
        EXPECT_EQ(r.bankerSideWon, r.scoreChanges[r.banker] - r.bonusPoints[r.banker] > 0 ? 1 : 0) << seed_;
    }

    // NewHand leaves these alone, so they run over all the hands of one table.
    int plays_ = 0;
    int tricks_ = 0;
    int failedThrows_ = 0;

private:
    CTrumpRules& rules_;
    uint32_t seed_;
    int expectedNext_ = -1;
    int expectedLeader_ = -1;
    int capturedBefore_ = 0;
};

// The rules object is given pointers to random and ticks. They are declared before it and so
// outlive it, and a copied table would still point into the original.
struct SeededTable {
    explicit SeededTable(uint32_t seed, int chairOptions = 0) : random(seed), rules(kGameTableParams) {
        rules.SetRandomSource(&random);
        rules.SetTickSource(&ticks);
        SeatAll(rules, chairOptions);
    }
    CSeededRandom random;
    CManualTicks ticks{1000};
    CTrumpRules rules;
};

TEST(WholeHands, AutomaticAndRandomPlaysReachAFilledResult) {
    for (bool randomPlays : {false, true}) {
        SeededTable table(2024);
        CHandRunner runner(table.rules, table.random);
        runner.randomPlays = randomPlays;
        CInvariantChecker checker(table.rules, runner, 2024);
        HandResultRecord result{};
        ASSERT_TRUE(runner.PlayHand(result)) << runner.error;
        checker.CheckResult(result);
        if (!randomPlays) {
            // Random play may lead several cards at once and finish in fewer tricks, so the count
            // is fixed for automatic play only.
            EXPECT_EQ(checker.tricks_, 25);  // singles only
        }
        EXPECT_EQ(result.handNumber, 1);
        EXPECT_EQ(result.banker, table.rules.GetBanker());
        EXPECT_EQ(result.sides[result.banker], 0);
        EXPECT_EQ(result.levels[0], 1);  // the twos stay the level cards
        EXPECT_EQ(table.rules.GetScoreHistory(0, 1), result.scoreRow[0]);
        // The attackers' points are their captured points plus the bottom when they took the last trick.
        int attackers = 0;
        for (int c = 0; c < 4; ++c)
            if (c != result.banker) attackers += result.capturedPoints[c];
        // With 70 points captured and a bottom of 10 counted twice, the attackers have 90.
        EXPECT_EQ(result.attackersPoints, attackers + result.bottomPoints * result.bottomMultiplier);
        EXPECT_EQ(result.bottomCaptured, table.rules.GetCurrentChair() != result.banker ? 1 : 0);
    }
}

TEST(WholeHands, InvariantsHoldOverThousandsOfSeededHands) {
    // That makes 2400 hands, or 240 in the slower sanitizer build, which still goes through all
    // four option sets.
    const int tables = kSanitizerBuild ? 30 : 300;
    const int handsPerTable = 8;
    const int options[] = {0, CHAIROPT_BONUS, CHAIROPT_NO_THREES_FOURS, CHAIROPT_BONUS | CHAIROPT_NO_THREES_FOURS};
    int failedThrows = 0;
    int bonusHands = 0;
    for (int t = 0; t < tables; ++t) {
        const uint32_t seed = 1000u + static_cast<uint32_t>(t);
        SeededTable table(seed, options[t % 4]);
        CHandRunner runner(table.rules, table.random);
        CInvariantChecker checker(table.rules, runner, seed);
        int totals[4] = {};
        for (int h = 0; h < handsPerTable; ++h) {
            HandResultRecord result{};
            checker.NewHand();
            ASSERT_TRUE(runner.PlayHand(result)) << runner.error << " seed " << seed << " hand " << h;
            checker.CheckResult(result);
            // Failures inside the hooks do not stop PlayHand, so the test ends here instead of
            // reporting the same fault for every later hand.
            if (HasFailure()) return;
            for (int c = 0; c < 4; ++c) {
                totals[c] += result.scoreRow[c];
                if (result.bonusPoints[c] != 0) ++bonusHands;
            }
            runner.Continue(result);
        }
        for (int c = 0; c < 4; ++c) EXPECT_EQ(table.rules.GetScoreTotal(c), totals[c]) << seed;
        failedThrows += checker.failedThrows_;
    }
    // The random leads do reach the failed-throw path.
    EXPECT_GT(failedThrows, 0);
}

// Takes the running hash and returns the new one, so that several records can be chained into one
// digest. The multiplication is meant to wrap at 64 bits.
uint64_t Fnv1a(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

TEST(WholeHands, AutomaticPlayGivesTheRecordsItAlwaysGave) {
    // Digests of six hands' results and snapshots per seed, taken from the engine
    // before it kept hands as card sets and read the trump order from tables.
    const struct {
        // The bytes of whole structs are hashed, so a field added, resized or moved changes the
        // digests even when the play is the same.
        uint32_t seed;
        uint64_t digest;
    } golden[] = {
        {500u, 0xf5d01be6adb907eeull}, {501u, 0xbecce9ffa633f652ull}, {502u, 0x52fc96e131c2570bull},
        {503u, 0xfef7c91723f362beull}, {504u, 0x6f4e963416215de8ull}, {505u, 0xcd9881c265d68304ull},
        {506u, 0x849cece62d7a18bcull}, {507u, 0x9f77f3e31f133e17ull},
    };
    const int options[] = {0, CHAIROPT_BONUS, CHAIROPT_NO_THREES_FOURS, CHAIROPT_BONUS | CHAIROPT_NO_THREES_FOURS};
    for (const auto& g : golden) {
        // The seed also picks the options: 500 % 4 is 0, so 500 plays without any and 501 with the
        // bonus. Reordering the list would invalidate the digests.
        SeededTable table(g.seed, options[g.seed % 4]);
        CHandRunner runner(table.rules, table.random);
        runner.randomPlays = false;
        uint64_t digest = 1469598103934665603ull;
        for (int h = 0; h < 6; ++h) {
            HandResultRecord result{};
            ASSERT_TRUE(runner.PlayHand(result)) << runner.error;
            digest = Fnv1a(digest, &result, sizeof result);
            TableSnapshot snapshot{};
            // Taken before Continue, so that it shows the table as the finished hand left it.
            table.rules.FillSnapshot(&snapshot, sizeof snapshot, h % 4, 0);
            digest = Fnv1a(digest, &snapshot, sizeof snapshot);
            runner.Continue(result);
        }
        // One digest covers all six hands, so a mismatch names the seed but not the hand.
        EXPECT_EQ(digest, g.digest) << "seed " << g.seed;
    }
}

TEST(WholeHands, OneSeedGivesByteIdenticalRecords) {
    auto run = [](uint32_t seed) {
        SeededTable table(seed, CHAIROPT_BONUS);
        CHandRunner runner(table.rules, table.random);
        std::vector<uint8_t> bytes;
        for (int h = 0; h < 5; ++h) {
            HandResultRecord result{};
            // ASSERT_ cannot be used here, because it returns nothing and the lambda returns a
            // vector.
            EXPECT_TRUE(runner.PlayHand(result)) << runner.error;
            const auto* p = reinterpret_cast<const uint8_t*>(&result);
            bytes.insert(bytes.end(), p, p + sizeof result);
            TableSnapshot snapshot{};
            table.rules.FillSnapshot(&snapshot, sizeof snapshot, h % 4, 0);
            p = reinterpret_cast<const uint8_t*>(&snapshot);
            bytes.insert(bytes.end(), p, p + sizeof snapshot);
            runner.Continue(result);
        }
        return bytes;
    };
    const std::vector<uint8_t> first = run(77);
    EXPECT_EQ(first, run(77));
    // Without this, records that ignored the seed altogether would pass as well.
    EXPECT_NE(first, run(78));
}

}  // namespace
