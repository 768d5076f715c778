#pragma once
// Plays whole hands of the game in code, as the table side runs them: the start with
// its shuffle and deal, the falling bids, the banker's call, the bury and every trick
// through PlayCards, by the automatic play or by random legal plays, to the hand
// result. The local table server drives hands with it; the rules tests and the rules
// benchmark play their hands with it.
#include <functional>
#include <string>
#include <vector>

#include "rules/random_source.h"
#include "rules/trump_rules.h"

namespace table_driver {

// One play as it was made.
struct MadePlay {
    int chair = -1;
    PlayType type = PLAY_NONE;
    int validation = 0;  // the table's answer for the cards first chosen
    std::vector<CardId> cards;
    PlayOutcome outcome;  // of the play made
};

class CHandRunner {
public:
    CHandRunner(CTrumpRules& rules, CRandomSource& random) : rules_(rules), random_(random) {}

    // Random leads and follows (else the automatic play everywhere).
    bool randomPlays = true;
    // Run before each play with the chair about to play; after each play; after each
    // closed trick with its plays in order.
    std::function<void(int chair)> beforePlay;
    std::function<void(const MadePlay&)> afterPlay;
    std::function<void(const std::vector<MadePlay>&)> afterTrick;
    std::string error;

    // Bids until the bidding is over: each chair passes or bids 5 to 20 below the
    // lowest bid so far.
    bool RunBidding();
    // The banker calls a random suit by its two, or passes.
    bool RunCall();
    // The banker buries eight random cards of its hand.
    bool RunBury();
    // Every trick until the hand is played out. A refused random play is replaced by
    // the automatic play, a failed throw by its forced cards.
    bool RunPlays();
    // Start (or continue from the last result), bid, call, bury and play; result gets
    // the filled record.
    bool PlayHand(HandResultRecord& result);
    // The next hand starts from the last result.
    void Continue(const HandResultRecord& result);

private:
    int Below(int n);
    bool Fail(const char* what);
    void AutoPlay(int chair, CardId* chosen);
    void Choose(int chair, CardId* chosen);

    CTrumpRules& rules_;
    CRandomSource& random_;
};

}  // namespace table_driver
