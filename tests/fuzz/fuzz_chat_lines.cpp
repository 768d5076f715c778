// The chat pane's notification lines and the player list's cell updates: the first byte
// sets the room and picks a body builder (by the second byte) or the record builders;
// the rest is the body or the record. On a table of
// known users nothing is read outside the body, and every line is a whole, non-empty
// UTF-8 text that the chat mark-up takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "controls/chat_markup.h"
#include "framework/chat_lines.h"
#include "framework/player_list_rules.h"
#include "fuzz_app.h"

namespace {

using Builder = ChatLines (ChatLineBuilder::*)(Body) const;
constexpr Builder kBuilders[] = {
    &ChatLineBuilder::Chat,           &ChatLineBuilder::TextMessage,     &ChatLineBuilder::CallPlayer,
    &ChatLineBuilder::SilverChanged,  &ChatLineBuilder::Award,           &ChatLineBuilder::OtherGameResult,
    &ChatLineBuilder::MemberAmulet,   &ChatLineBuilder::ClothingChanged, &ChatLineBuilder::MemberChanged,
    &ChatLineBuilder::LotteryInfo,    &ChatLineBuilder::LotteryInfo2,    &ChatLineBuilder::LotteryResult,
    &ChatLineBuilder::LotteryBroadcast, &ChatLineBuilder::SystemMessage,
};

using Updates = PlayerCellUpdates (*)(CGameApp&, Body);
constexpr Updates kUpdates[] = {
    [](CGameApp& app, Body body) { return PlayerScoresUpdates(app, body); },
    ApplySilverChanged,
    [](CGameApp& app, Body body) { return AwardUpdates(app, body); },
    [](CGameApp& app, Body body) { return OtherGameResultUpdates(app, body); },
    [](CGameApp& app, Body body) { return SeatValueUpdates(app, body); },
};

bool IsWholeUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

void Check(const ChatLines& lines) {
    for (const std::string& line : lines) {
        if (line.empty() || !IsWholeUtf8(line)) std::abort();
        (void)ParseChatMarkup(line, ChatMarkupOptions{});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static CGameApp app("vemk", 21286, 3, 1, FuzzEnvironment());
    static const ChatLineBuilder lines(app);
    LaunchData launch;
    launch.userId = 100;
    launch.chair = data[0] & 7;
    launch.lookerOn = (data[0] >> 3) & 1;
    launch.roomFlags = data[0] & 0x10 ? ROOM_FLAG_HIDE_TABLE_NUMBERS : 0;
    app.SetLaunchData(launch);
    for (int chair = 0; chair < 3; ++chair) {
        app.Seat(chair) = SeatRecord{};
        app.Seat(chair).userId = 100 + chair;
        app.Seat(chair).chair = chair;
        app.Seat(chair).flags = SEAT_FLAG_MEMBER;
        std::memcpy(app.Seat(chair).name, "\xd2\xd2", 2);  // 乙
    }
    app.LookerOn(0) = SeatRecord{};
    app.LookerOn(0).userId = 200;
    std::memcpy(app.LookerOn(0).name, "\xb1\xfb", 2);  // 丙

    if (data[0] < 0x80) {  // a body builder, chosen by the second byte
        if (size < 2) return 0;
        const uint8_t which = data[1];
        const Body body(data + 2, size - 2);
        Check((lines.*kBuilders[which % std::size(kBuilders)])(body));
        (void)kUpdates[which % std::size(kUpdates)](app, body);
        return 0;
    }
    const Body body(data + 1, size - 1);
    SeatRecord record{};
    std::memcpy(&record, body.data(), std::min(body.size(), sizeof record));
    Check(lines.LookerOnEnter(record));
    Check(lines.PlayerSeated(record));
    Check(lines.PlayerLeftTable(record));
    Check(lines.RandomTableAssigned());
    Check(lines.TableChanged());
    Check({lines.WelcomeLine()});
    HandResultRecord result{};
    std::memcpy(&result, body.data(), std::min(body.size(), sizeof result));
    (void)ApplyRoundResult(app, result);
    return 0;
}
