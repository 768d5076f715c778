/*
 * Defines the plain structs through which the rules engine's table, card and trick layers hand out
 * the state of a table, a new deal, a hand's result, its settlement and player lists. The two
 * largest output records are built in stages: each layer writes a longer prefix of the same
 * struct, so member order decides which layer owns a field. Size constants mark where the prefixes
 * end, and compile-time checks tie those constants and the field offsets to the structs. Nothing
 * here runs; changing a member, an array bound or a shared slot constant changes bytes that other
 * code reads by position.
 */
#pragma once
// The fixed-layout records in which the rules engine describes the table: little-
// endian 32-bit ints and GBK text fields, zero-filled before their fields are
// written. Each layout is checked field by field below.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "bench/rules_baseline/card.h"

namespace rules_baseline {

// The offset checks below would pass on a big-endian machine too, since they see positions and not
// byte order. This one stops such a build: the int 560 (0x230) has to lie in memory as 30 02 00
// 00.
static_assert(std::endian::native == std::endian::little, "the records are little-endian");

// One bid made (a pass or a bid in points).
struct BidEntry {
    int32_t chair;
    int32_t passed;
    int32_t bid;
    // Brings an entry to 28 bytes. BidEntry is embedded in three records, so a change of its size
    // moves everything behind their bids arrays.
    int32_t reserved[4];
};

// One chair's trump call: the values of its call request.
struct CallRecord {
    // Both card fields have to be four bytes wide: with the six ints (24 bytes) they make up the
    // 32 bytes checked below. A wider CardId would break this record and every other one that
    // holds cards.
    CardId cardId;
    int32_t suit;
    int32_t rank;
    int32_t count;
    CardId secondCardId;
    int32_t reserved[3];
};

// The table as one chair sees it; laid out for four chairs.
struct TableSnapshot {
    int32_t handNumber;
    int32_t levelLimit;
    int32_t silverBase;
    int32_t baseScore;
    int32_t ruleOptions;
    int32_t banker;
    int32_t currentChair;
    // RoundStartRecord has no phase, so from dealStartChair to bids its offsets are four bytes
    // lower than here (bids is at 80 there, 84 here). Only the seven ints before this one can be
    // block-copied between the two together.
    int32_t phase;
    int32_t dealStartChair;
    int32_t firstChair;
    int32_t trumpSuit;
    int32_t trumpRank;
    int32_t bidSeconds;
    int32_t thinkSeconds;
    int32_t callSeconds;
    int32_t burySeconds;
    int32_t timeValueA;
    int32_t timeValueB;
    int32_t maxBid;
    int32_t minBid;
    int32_t bidCount;
    // The offsets give kBidSlots as 32: 980 - 84 = 896 bytes, divided by 28 per entry.
    BidEntry bids[kBidSlots];
    int32_t winningBid;
    int32_t anyChairOpt4000;
    int32_t callChair;
    CardId callCard;
    int32_t callCount;
    int32_t trickPlays;
    // The bound here is a literal 4, whereas kMaxChairs is 8 (32 bytes of sides between offsets 20
    // and 52 in HandResultRecord). An index of 4 or more runs into the next field instead of
    // failing.
    int32_t playChairs[4];
    PlayType playTypes[4];
    // A row has 33 slots: 1564 - 1036 = 528 bytes, over four rows of 4-byte cards. The matching
    // rows of TableStatusRecord have kPlaySlots = 64, so copying a whole row from there would
    // overrun this one.
    CardId playCards[4][kHandSlots];
    // Room for 8 cards, while the bottom of HandResultRecord and TableStatusRecord has
    // kBottomSlots = 32. A copy into this field has to stop at 8.
    CardId bottom[8];
    int32_t capturedPoints[4];
    int32_t cardsLeft[4];
    int32_t pointCardCount;
    CardId hand[kHandSlots];
    int32_t bonusPoints[4];
    int32_t maxHandCards;
    int32_t cardsInPlay;
    int32_t trumpsLeft[4];
    // Padding named after its byte offset. If it moves, the name and its check have to change with
    // it.
    int32_t reserved1804[4];
    CardId pointCards[24];
    // Eight rows, unlike the four-chair arrays around it: 8 x 64 x 4 = 2048 bytes, which takes
    // 1916 to 3964. Cutting it to four rows would pull scoreHistory and everything after it
    // forward by 1024 bytes.
    CardId capturedCards[kMaxChairs][kPlaySlots];
    // The second index has to stay within 0 to 99. One step past a row lands in the next chair's
    // row, and past the last row in scoreTotals.
    int32_t scoreHistory[4][100];
    int32_t scoreTotals[4];
    // Single bytes, not ints: a row of four takes the room of one int, so the 16 bytes keep
    // quitRequests aligned at 5596 without padding.
    uint8_t onlineFlags[4][4];
    int32_t quitRequests[4];
};

// A new deal for one chair.
struct RoundStartRecord {
    int32_t handNumber;
    int32_t levelLimit;
    int32_t silverBase;
    int32_t baseScore;
    int32_t ruleOptions;
    int32_t banker;
    int32_t currentChair;
    int32_t dealStartChair;
    int32_t firstChair;
    int32_t trumpSuit;
    int32_t trumpRank;
    int32_t bidSeconds;
    int32_t thinkSeconds;
    int32_t callSeconds;
    int32_t burySeconds;
    int32_t timeValueA;
    int32_t timeValueB;
    int32_t maxBid;
    int32_t minBid;
    int32_t bidCount;
    // Holds 4 entries, not kBidSlots, so a writer has to limit itself to four here even where the
    // snapshot has room for 32 bids. The array ends at 80 + 4 x 28 = 192, where winningBid starts.
    BidEntry bids[4];
    int32_t winningBid;
    int32_t anyChairOpt4000;
    int32_t maxHandCards;
    int32_t cardsInPlay;
    // Last field of the record: 208 + 33 x 4 = 340 bytes. A larger kHandSlots lengthens this
    // record and also shifts the fields behind the hand in TableSnapshot.
    CardId hand[kHandSlots];
};

// Ways a hand ends (endFlags).
inline constexpr int END_PLAYED_OUT = 0x1;
// The end values are separate bits, so one endFlags can carry several; 0x2 with 0x8 gives 0xA.
// Test them with a mask rather than for equality.
inline constexpr int END_BY_LEAVER = 0x2;
inline constexpr int END_BY_LEAVE = 0x4;
inline constexpr int END_BY_LEAVE_FLAGGED = 0x8;

// resultFlags.
inline constexpr int RESULT_SET_LIMIT = 0x1;
// These bits reuse the numbers 0x1 and 0x2 of the end flags, so a value only has meaning together
// with the field it came from, resultFlags or endFlags.
inline constexpr int RESULT_LEVEL_WRAP = 0x2;

// GBK spends two bytes on a Chinese character, so 16 bytes hold seven of them plus a terminating
// zero. Cutting a longer title at a fixed byte can split a character in half.
inline constexpr int kTitleBytes = 16;

// The result of one hand; rows hold one value per chair, 0 beyond chairCount. The
// table layer writes the first 560 bytes, the card layer 580, the trick layer 776.
struct HandResultRecord {
    int32_t endFlags;
    int32_t resultFlags;
    // Bounds the per-chair rows. A zero in a row such as scoreChanges can be a real result, so
    // readers need this count to tell it from an unused chair.
    int32_t chairCount;
    int32_t handNumber;
    int32_t banker;
    int32_t sides[kMaxChairs];
    int32_t bankerSideWon;
    int32_t scoreChanges[kMaxChairs];
    int32_t capturedPoints[kMaxChairs];
    int32_t bonusPoints[kMaxChairs];
    int32_t baseScore;
    int32_t silverBase;
    int32_t scoreBefore[kMaxChairs];
    int32_t silverBefore[kMaxChairs];
    int32_t bonusScore[kMaxChairs];
    int32_t bonusSilver[kMaxChairs];
    int32_t scoreRow[kMaxChairs];
    int32_t silverRow[kMaxChairs];
    int32_t feeRow[kMaxChairs];
    int32_t levelIndexAfter[kMaxChairs];
    // Eight titles of 16 bytes fill 416 to 544. A title's start is found by chair x 16, so chair 3
    // begins at 464.
    char levelTitles[kMaxChairs][kTitleBytes];  // GBK
    int32_t nextSilverBase;
    // Closes the table layer's part: 548 + 12 = 560. A new table-layer field can take one of these
    // ints without moving the card layer's part.
    int32_t reserved548[3];
    int32_t levelWraps;
    // Closes the card layer's part, 564 + 16 = 580; that layer adds only levelWraps and this
    // padding to what the table layer writes.
    int32_t reserved564[4];
    int32_t attackersPoints;
    int32_t bottomCaptured;
    int32_t bottomMultiplier;
    int32_t bottomPoints;
    CardId bottom[kBottomSlots];
    int32_t levels[kMaxChairs];
    int32_t nextBanker;
    // Closes the trick layer's part: 760 + 16 = 776.
    int32_t reserved760[4];
    // Lies at 776, just behind the trick layer's prefix, so none of the three layer writes covers
    // it. A buffer of kResultSizeTrick bytes has no room for it; the full record takes 796.
    int32_t stakeMultiplier;
    int32_t reserved780[4];
};
// The prefix sizes are plain numbers, but the offset checks below compare them with the first
// field of the following part. Growing a layer therefore fails the build until its size is changed
// as well.
inline constexpr size_t kResultSizeTable = 560;
inline constexpr size_t kResultSizeCard = 580;
inline constexpr size_t kResultSizeTrick = 776;

struct TableSummary {
    int32_t roomId;
    int32_t tableNo;
    int32_t chairCount;
    int32_t baseScore;
    int32_t silverBase;
    int32_t statusWords[kMaxChairs];
    int32_t handNumber;
    int32_t constant;  // always 120
    // Fills the summary from 60 to 88 bytes.
    int32_t reserved[7];
};

// The table for the server's own use. The table layer writes the first 444 bytes,
// the card layer 5764, the trick layer all of it.
struct TableStatusRecord {
    // Table layer.
    int32_t tableNo;
    int32_t levelScale;
    int32_t chairCount;
    int32_t ruleOptions;
    int32_t chairCounterLimit;
    int32_t chairFlags[kMaxChairs];
    int32_t chairOptions[kMaxChairs];
    int32_t allPlainStake;
    int32_t allSilverGame;
    int32_t allOpt4000;
    int32_t startSettings[5];
    // Stands between startSettings, which ends at 96 + 20 = 116, and setNumber at 120.
    int32_t reserved116;
    int32_t setNumber;
    int32_t handNumber;
    int32_t banker;
    int32_t sides[kMaxChairs];
    int32_t dice[2][2];
    int32_t phase;
    int32_t currentChair;
    int32_t thinkUsedMs[kMaxChairs];
    int32_t handData[2][kMaxChairs];
    int32_t statusWords[kMaxChairs];
    int32_t baseScore;
    int32_t silverBase;
    int32_t endFlags;
    int32_t capturedPoints[kMaxChairs];
    int32_t bonusPoints[kMaxChairs];
    int32_t counters[kMaxChairs];
    int32_t turnElapsedMs;
    int32_t tableFlags;
    int32_t anyRequestFlag;
    // Ends the table layer's part: 436 + 8 = 444, where totalCards begins.
    int32_t reserved436[2];
    // Card layer.
    int32_t totalCards;
    int32_t deckCount;
    int32_t maxHandCards;
    int32_t bottomCards;
    int32_t countSlots;
    int32_t suitStride;
    int32_t rankSlots;
    int32_t minTractorLength[16];
    int32_t thinkSeconds;
    int32_t timeValueA;
    int32_t timeValueB;
    int32_t maxBid;
    int32_t minBid;
    int32_t defaultBid;
    int32_t dealStartChair;
    int32_t firstChair;
    CardId bottom[kBottomSlots];
    // Eight hands of 64 slots, 2048 bytes, so chair c starts at 696 + c x 256. All chairs' cards
    // lie open in this record, while TableSnapshot has a single hand for the chair it is made for.
    CardId hands[kMaxChairs][kPlaySlots];
    int32_t bidCount;
    BidEntry bids[kBidSlots];
    int32_t winningBid;
    int32_t dealOffset;
    int32_t cutPosition;
    CardId turnedCard;
    int32_t runningPoints;
    CardId capturedCards[kMaxChairs][kPlaySlots];
    // TableSnapshot has the captured cards but no counts like these.
    int32_t capturedCounts[kMaxChairs];
    int32_t trickPlays;
    // Ends the card layer's part: 5748 + 16 = 5764, where levelLimit begins.
    int32_t reserved5748[4];
    // Trick layer.
    int32_t levelLimit;
    int32_t callSeconds;
    int32_t burySeconds;
    int32_t trumpSuit;
    int32_t trumpRank;
    int32_t levels[kMaxChairs];
    int32_t callsMade;
    int32_t callChair;
    // One record per chair, 8 x 32 = 256 bytes, which puts callCount at 6080.
    CallRecord calls[kMaxChairs];
    int32_t callCount;
    int32_t winnerIndex;
    int32_t leadCount;
    int32_t leadClass;
    // Has no offset check of its own, but its neighbours fix it: leadClass ends at 6096, and 64
    // cards of 4 bytes reach playChairs at 6352.
    CardId leadCards[kPlaySlots];
    int32_t playChairs[kMaxChairs];
    PlayType playTypes[kMaxChairs];
    CardId playCards[kMaxChairs][kPlaySlots];
    int32_t reserved8464[4];
};
// Only two sizes are needed, because the trick layer writes the whole struct and sizeof gives its
// 8480 bytes.
inline constexpr size_t kStatusSizeTable = 444;
inline constexpr size_t kStatusSizeCard = 5764;

// One seated chair's settlement of a hand.
struct PlayerResultRecord {
    int32_t userId;
    int32_t roomId;      // written by FillSettleRecords
    int32_t tableNo;
    int32_t chair;
    // Like roomId, not valid until FillSettleRecords has run; the two fields also appear in
    // SettleHeader.
    int32_t value;       // written by FillSettleRecords
    int32_t baseScore;
    int32_t silverBase;
    int32_t scoreBefore;
    int32_t silverBefore;
    int32_t minutes;
    int32_t seconds;
    int32_t one;         // always 1
    int32_t zero;        // always 0
    int32_t win;
    int32_t loss;
    int32_t draw;
    int32_t scoreRow;
    int32_t silverRow;
    int32_t levelIndexAfter;
    char levelTitle[kTitleBytes];  // GBK
    int32_t feeRow;
    int32_t reserved[5];
};

// Flags of SettleHeader.
inline constexpr int SETTLE_NO_SILVER = 0x1;
// A separate bit from SETTLE_NO_SILVER, so both can be set, giving 0x3.
inline constexpr int SETTLE_THRESHOLD = 0x2;

struct SettleHeader {
    int32_t chairCount;
    int32_t roomId;
    int32_t value;
    // Unsigned, so that subtracting it from a later tick stays right when the counter wraps: from
    // 0xFFFFFF00 to 0x100 is 0x200, or 512 ticks.
    uint32_t startTick;  // tick count at the start of the hand
    int32_t flags;
};

// One player in the table's player list.
struct PlayerListEntry {
    int32_t userId;
    int32_t chair;
    int32_t score;
    int32_t silver;
    int32_t levelValue;
    // Twice the size of the kTitleBytes titles in the result records, so a title copied from here
    // to there may not fit.
    char levelTitle[32];  // GBK
};

// A player record of a table message, as invented for tables shown with made-up
// players (the server's 136-byte player layout).
struct RandomSeatEntry {
    int32_t userId;
    int32_t flags;
    int32_t userType;
    int32_t tableNo;
    int32_t chair;
    int32_t carriedValue;
    int32_t portraitId;
    int32_t netSpeed;
    int32_t clothingId;
    char name[32];        // GBK
    char secondName[16];  // GBK
    int32_t silver;
    int32_t levelValue;
    int32_t score;
    int32_t disconnects;
    int32_t wins;
    int32_t losses;
    int32_t draws;
    int32_t carriedValue2;
    int32_t secondsPlayed;
    // Brings the entry from 120 to 136 bytes, the stride of the seats array in RandomTableRecord.
    int32_t reserved[4];
};

// A whole table of invented players for one chair that looks at it.
struct RandomTableRecord {
    int32_t reserved0;
    int32_t tableNo;
    int32_t count;
    int32_t userIds[kMaxChairs];
    int32_t reserved44[5];
    // Starts at 12 + 32 + 20 = 64; with eight seats of 136 bytes the record takes 1152 bytes.
    RandomSeatEntry seats[kMaxChairs];
};

// One entry of the random-table buffer: what a looking chair was shown of a chair.
struct RandomSeatSlot {
    int32_t used;
    int32_t userType;
    int32_t portraitId;
    int32_t clothingId;
    int32_t reserved[4];
};

// ---- Layout checks -------------------------------------------------------------
static_assert(sizeof(BidEntry) == 28);
static_assert(sizeof(CallRecord) == 32);

// The size alone would not notice two ints trading places, since the total stays the same; the
// offset checks that follow do.
static_assert(sizeof(TableSnapshot) == 5612);
static_assert(offsetof(TableSnapshot, handNumber) == 0);
static_assert(offsetof(TableSnapshot, levelLimit) == 4);
static_assert(offsetof(TableSnapshot, silverBase) == 8);
static_assert(offsetof(TableSnapshot, baseScore) == 12);
static_assert(offsetof(TableSnapshot, ruleOptions) == 16);
static_assert(offsetof(TableSnapshot, banker) == 20);
static_assert(offsetof(TableSnapshot, currentChair) == 24);
static_assert(offsetof(TableSnapshot, phase) == 28);
static_assert(offsetof(TableSnapshot, dealStartChair) == 32);
static_assert(offsetof(TableSnapshot, firstChair) == 36);
static_assert(offsetof(TableSnapshot, trumpSuit) == 40);
static_assert(offsetof(TableSnapshot, trumpRank) == 44);
static_assert(offsetof(TableSnapshot, bidSeconds) == 48);
static_assert(offsetof(TableSnapshot, thinkSeconds) == 52);
static_assert(offsetof(TableSnapshot, callSeconds) == 56);
static_assert(offsetof(TableSnapshot, burySeconds) == 60);
static_assert(offsetof(TableSnapshot, timeValueA) == 64);
static_assert(offsetof(TableSnapshot, timeValueB) == 68);
static_assert(offsetof(TableSnapshot, maxBid) == 72);
static_assert(offsetof(TableSnapshot, minBid) == 76);
static_assert(offsetof(TableSnapshot, bidCount) == 80);
static_assert(offsetof(TableSnapshot, bids) == 84);
static_assert(offsetof(TableSnapshot, winningBid) == 980);
static_assert(offsetof(TableSnapshot, anyChairOpt4000) == 984);
static_assert(offsetof(TableSnapshot, callChair) == 988);
static_assert(offsetof(TableSnapshot, callCard) == 992);
static_assert(offsetof(TableSnapshot, callCount) == 996);
static_assert(offsetof(TableSnapshot, trickPlays) == 1000);
static_assert(offsetof(TableSnapshot, playChairs) == 1004);
static_assert(offsetof(TableSnapshot, playTypes) == 1020);
static_assert(offsetof(TableSnapshot, playCards) == 1036);
static_assert(offsetof(TableSnapshot, bottom) == 1564);
static_assert(offsetof(TableSnapshot, capturedPoints) == 1596);
static_assert(offsetof(TableSnapshot, cardsLeft) == 1612);
static_assert(offsetof(TableSnapshot, pointCardCount) == 1628);
static_assert(offsetof(TableSnapshot, hand) == 1632);
static_assert(offsetof(TableSnapshot, bonusPoints) == 1764);
static_assert(offsetof(TableSnapshot, maxHandCards) == 1780);
static_assert(offsetof(TableSnapshot, cardsInPlay) == 1784);
static_assert(offsetof(TableSnapshot, trumpsLeft) == 1788);
static_assert(offsetof(TableSnapshot, reserved1804) == 1804);
static_assert(offsetof(TableSnapshot, pointCards) == 1820);
static_assert(offsetof(TableSnapshot, capturedCards) == 1916);
static_assert(offsetof(TableSnapshot, scoreHistory) == 3964);
static_assert(offsetof(TableSnapshot, scoreTotals) == 5564);
static_assert(offsetof(TableSnapshot, onlineFlags) == 5580);
static_assert(offsetof(TableSnapshot, quitRequests) == 5596);

static_assert(sizeof(RoundStartRecord) == 340);
static_assert(offsetof(RoundStartRecord, handNumber) == 0);
static_assert(offsetof(RoundStartRecord, levelLimit) == 4);
static_assert(offsetof(RoundStartRecord, silverBase) == 8);
static_assert(offsetof(RoundStartRecord, baseScore) == 12);
static_assert(offsetof(RoundStartRecord, ruleOptions) == 16);
static_assert(offsetof(RoundStartRecord, banker) == 20);
static_assert(offsetof(RoundStartRecord, currentChair) == 24);
static_assert(offsetof(RoundStartRecord, dealStartChair) == 28);
static_assert(offsetof(RoundStartRecord, firstChair) == 32);
static_assert(offsetof(RoundStartRecord, trumpSuit) == 36);
static_assert(offsetof(RoundStartRecord, trumpRank) == 40);
static_assert(offsetof(RoundStartRecord, bidSeconds) == 44);
static_assert(offsetof(RoundStartRecord, thinkSeconds) == 48);
static_assert(offsetof(RoundStartRecord, callSeconds) == 52);
static_assert(offsetof(RoundStartRecord, burySeconds) == 56);
static_assert(offsetof(RoundStartRecord, timeValueA) == 60);
static_assert(offsetof(RoundStartRecord, timeValueB) == 64);
static_assert(offsetof(RoundStartRecord, maxBid) == 68);
static_assert(offsetof(RoundStartRecord, minBid) == 72);
static_assert(offsetof(RoundStartRecord, bidCount) == 76);
static_assert(offsetof(RoundStartRecord, bids) == 80);
static_assert(offsetof(RoundStartRecord, winningBid) == 192);
static_assert(offsetof(RoundStartRecord, anyChairOpt4000) == 196);
static_assert(offsetof(RoundStartRecord, maxHandCards) == 200);
static_assert(offsetof(RoundStartRecord, cardsInPlay) == 204);
static_assert(offsetof(RoundStartRecord, hand) == 208);

static_assert(sizeof(HandResultRecord) == 796);
static_assert(offsetof(HandResultRecord, endFlags) == 0);
static_assert(offsetof(HandResultRecord, resultFlags) == 4);
static_assert(offsetof(HandResultRecord, chairCount) == 8);
static_assert(offsetof(HandResultRecord, handNumber) == 12);
static_assert(offsetof(HandResultRecord, banker) == 16);
static_assert(offsetof(HandResultRecord, sides) == 20);
static_assert(offsetof(HandResultRecord, bankerSideWon) == 52);
static_assert(offsetof(HandResultRecord, scoreChanges) == 56);
static_assert(offsetof(HandResultRecord, capturedPoints) == 88);
static_assert(offsetof(HandResultRecord, bonusPoints) == 120);
static_assert(offsetof(HandResultRecord, baseScore) == 152);
static_assert(offsetof(HandResultRecord, silverBase) == 156);
static_assert(offsetof(HandResultRecord, scoreBefore) == 160);
static_assert(offsetof(HandResultRecord, silverBefore) == 192);
static_assert(offsetof(HandResultRecord, bonusScore) == 224);
static_assert(offsetof(HandResultRecord, bonusSilver) == 256);
static_assert(offsetof(HandResultRecord, scoreRow) == 288);
static_assert(offsetof(HandResultRecord, silverRow) == 320);
static_assert(offsetof(HandResultRecord, feeRow) == 352);
static_assert(offsetof(HandResultRecord, levelIndexAfter) == 384);
static_assert(offsetof(HandResultRecord, levelTitles) == 416);
static_assert(offsetof(HandResultRecord, nextSilverBase) == 544);
static_assert(offsetof(HandResultRecord, reserved548) == 548);
static_assert(offsetof(HandResultRecord, levelWraps) == kResultSizeTable);
static_assert(offsetof(HandResultRecord, reserved564) == 564);
static_assert(offsetof(HandResultRecord, attackersPoints) == kResultSizeCard);
static_assert(offsetof(HandResultRecord, bottomCaptured) == 584);
static_assert(offsetof(HandResultRecord, bottomMultiplier) == 588);
static_assert(offsetof(HandResultRecord, bottomPoints) == 592);
static_assert(offsetof(HandResultRecord, bottom) == 596);
static_assert(offsetof(HandResultRecord, levels) == 724);
static_assert(offsetof(HandResultRecord, nextBanker) == 756);
static_assert(offsetof(HandResultRecord, reserved760) == 760);
static_assert(offsetof(HandResultRecord, stakeMultiplier) == kResultSizeTrick);
static_assert(offsetof(HandResultRecord, reserved780) == 780);

static_assert(sizeof(TableSummary) == 88);
static_assert(offsetof(TableSummary, roomId) == 0);
static_assert(offsetof(TableSummary, tableNo) == 4);
static_assert(offsetof(TableSummary, chairCount) == 8);
static_assert(offsetof(TableSummary, baseScore) == 12);
static_assert(offsetof(TableSummary, silverBase) == 16);
static_assert(offsetof(TableSummary, statusWords) == 20);
static_assert(offsetof(TableSummary, handNumber) == 52);
static_assert(offsetof(TableSummary, constant) == 56);

static_assert(sizeof(TableStatusRecord) == 8480);
static_assert(offsetof(TableStatusRecord, tableNo) == 0);
static_assert(offsetof(TableStatusRecord, levelScale) == 4);
static_assert(offsetof(TableStatusRecord, chairCount) == 8);
static_assert(offsetof(TableStatusRecord, ruleOptions) == 12);
static_assert(offsetof(TableStatusRecord, chairCounterLimit) == 16);
static_assert(offsetof(TableStatusRecord, chairFlags) == 20);
static_assert(offsetof(TableStatusRecord, chairOptions) == 52);
static_assert(offsetof(TableStatusRecord, allPlainStake) == 84);
static_assert(offsetof(TableStatusRecord, allSilverGame) == 88);
static_assert(offsetof(TableStatusRecord, allOpt4000) == 92);
static_assert(offsetof(TableStatusRecord, startSettings) == 96);
static_assert(offsetof(TableStatusRecord, setNumber) == 120);
static_assert(offsetof(TableStatusRecord, handNumber) == 124);
static_assert(offsetof(TableStatusRecord, banker) == 128);
static_assert(offsetof(TableStatusRecord, sides) == 132);
static_assert(offsetof(TableStatusRecord, dice) == 164);
static_assert(offsetof(TableStatusRecord, phase) == 180);
static_assert(offsetof(TableStatusRecord, currentChair) == 184);
static_assert(offsetof(TableStatusRecord, thinkUsedMs) == 188);
static_assert(offsetof(TableStatusRecord, handData) == 220);
static_assert(offsetof(TableStatusRecord, statusWords) == 284);
static_assert(offsetof(TableStatusRecord, baseScore) == 316);
static_assert(offsetof(TableStatusRecord, silverBase) == 320);
static_assert(offsetof(TableStatusRecord, endFlags) == 324);
static_assert(offsetof(TableStatusRecord, capturedPoints) == 328);
static_assert(offsetof(TableStatusRecord, bonusPoints) == 360);
static_assert(offsetof(TableStatusRecord, counters) == 392);
static_assert(offsetof(TableStatusRecord, turnElapsedMs) == 424);
static_assert(offsetof(TableStatusRecord, tableFlags) == 428);
static_assert(offsetof(TableStatusRecord, anyRequestFlag) == 432);
static_assert(offsetof(TableStatusRecord, totalCards) == kStatusSizeTable);
static_assert(offsetof(TableStatusRecord, minTractorLength) == 472);
static_assert(offsetof(TableStatusRecord, thinkSeconds) == 536);
static_assert(offsetof(TableStatusRecord, timeValueA) == 540);
static_assert(offsetof(TableStatusRecord, timeValueB) == 544);
static_assert(offsetof(TableStatusRecord, maxBid) == 548);
static_assert(offsetof(TableStatusRecord, minBid) == 552);
static_assert(offsetof(TableStatusRecord, defaultBid) == 556);
static_assert(offsetof(TableStatusRecord, dealStartChair) == 560);
static_assert(offsetof(TableStatusRecord, firstChair) == 564);
static_assert(offsetof(TableStatusRecord, bottom) == 568);
static_assert(offsetof(TableStatusRecord, hands) == 696);
static_assert(offsetof(TableStatusRecord, bidCount) == 2744);
static_assert(offsetof(TableStatusRecord, bids) == 2748);
static_assert(offsetof(TableStatusRecord, winningBid) == 3644);
static_assert(offsetof(TableStatusRecord, dealOffset) == 3648);
static_assert(offsetof(TableStatusRecord, cutPosition) == 3652);
static_assert(offsetof(TableStatusRecord, turnedCard) == 3656);
static_assert(offsetof(TableStatusRecord, runningPoints) == 3660);
static_assert(offsetof(TableStatusRecord, capturedCards) == 3664);
static_assert(offsetof(TableStatusRecord, trickPlays) == 5744);
static_assert(offsetof(TableStatusRecord, levelLimit) == kStatusSizeCard);
static_assert(offsetof(TableStatusRecord, callSeconds) == 5768);
static_assert(offsetof(TableStatusRecord, burySeconds) == 5772);
static_assert(offsetof(TableStatusRecord, trumpSuit) == 5776);
static_assert(offsetof(TableStatusRecord, trumpRank) == 5780);
static_assert(offsetof(TableStatusRecord, levels) == 5784);
static_assert(offsetof(TableStatusRecord, callsMade) == 5816);
static_assert(offsetof(TableStatusRecord, callChair) == 5820);
static_assert(offsetof(TableStatusRecord, calls) == 5824);
static_assert(offsetof(TableStatusRecord, callCount) == 6080);
static_assert(offsetof(TableStatusRecord, winnerIndex) == 6084);
static_assert(offsetof(TableStatusRecord, leadCount) == 6088);
static_assert(offsetof(TableStatusRecord, leadClass) == 6092);
static_assert(offsetof(TableStatusRecord, playChairs) == 6352);
static_assert(offsetof(TableStatusRecord, playTypes) == 6384);
static_assert(offsetof(TableStatusRecord, playCards) == 6416);

static_assert(sizeof(PlayerResultRecord) == 116);
// Pins the 19 ints in front of the title (19 x 4 = 76) as a block; the order among them rests on
// the struct definition alone.
static_assert(offsetof(PlayerResultRecord, levelTitle) == 76);
static_assert(offsetof(PlayerResultRecord, feeRow) == 92);
static_assert(sizeof(SettleHeader) == 20);
static_assert(sizeof(PlayerListEntry) == 52);
static_assert(sizeof(RandomSeatEntry) == 136);
static_assert(offsetof(RandomSeatEntry, name) == 36);
static_assert(offsetof(RandomSeatEntry, secondName) == 68);
static_assert(offsetof(RandomSeatEntry, silver) == 84);
static_assert(offsetof(RandomSeatEntry, levelValue) == 88);
static_assert(offsetof(RandomSeatEntry, score) == 92);
static_assert(offsetof(RandomSeatEntry, secondsPlayed) == 116);
static_assert(offsetof(RandomTableRecord, userIds) == 12);
static_assert(offsetof(RandomTableRecord, seats) == 64);
static_assert(sizeof(RandomSeatSlot) == 32);

}  // namespace rules_baseline
