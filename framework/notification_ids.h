#pragma once
// The ids of the notifications the game server pushes to the framework.
#include <cstddef>
#include <cstdint>

enum : uint32_t {
    NTF_SYSTEM_MESSAGE = 60031,
    NTF_CALL_PLAYER = 201200,
    NTF_CHAT = 201210,
    NTF_GAME_ABORTED = 211000,
    NTF_PLAYER_LEFT_TABLE = 211010,
    NTF_PLAYER_SEATED = 211011,
    NTF_LOOKER_LEFT = 211020,
    NTF_PASS_TO_HALL = 211025,
    NTF_RANDOM_TABLE = 211028,
    NTF_PLAYER_SCORES = 211030,
    NTF_END_SILVER_LOW = 211110,
    NTF_END_SCORE_LOW = 211130,
    NTF_END_SCORE_HIGH = 211132,
    NTF_END_PLAYER_ROUNDS = 211134,
    NTF_END_TABLE_ROUNDS = 211136,
    NTF_END_TIME_LIMIT = 211137,
    NTF_END_SERVER_TEXT = 211138,
    NTF_TEXT_MESSAGE = 211200,
    NTF_RESULT_BOX = 211410,
    NTF_SILVER_CHANGED = 211420,
    NTF_CLOTHING_CHANGED = 211430,
    NTF_MEMBER_CHANGED = 211440,
    NTF_TABLE_CHANGED = 211700,
    NTF_MEMBER_AMULET = 211900,
    NTF_SEAT_NAMES = 211910,
    NTF_SHOW_QRCODE = 211920,
    NTF_LOTTERY_INFO = 214100,
    NTF_LOTTERY_INFO2 = 214101,
    NTF_LOTTERY_RESULT = 214102,
    NTF_LOTTERY_BROADCAST = 214103,
    NTF_AWARD = 230000,
    NTF_SEAT_VALUE = 230001,
    NTF_OTHER_GAME_RESULT = 230002,
};

// The sound of being called by another player.
inline constexpr unsigned kCalledSoundId = 29012;

// NTF_PLAYER_SCORES: a count, then from this offset one record per user (its user id first).
inline constexpr size_t kScoreRecordsOffset = 20;
inline constexpr size_t kScoreRecordSize = 52;
