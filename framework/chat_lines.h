#pragma once
// The chat pane's lines for the notifications of the seats, the room, money, the lottery
// and the system, in the chat mark-up, and the pane's own welcome and face lines. Each
// builder reads only the fields it names and only inside the body: a body too short for
// the furthest field a builder reads gives no line. Texts of a body are GBK, read up to
// their NUL within their field and the body, and come out as program text; no text of a
// body or a record is ever used as a format.
#include <string>
#include <vector>

#include "framework/body_reader.h"
#include "framework/seat_records.h"

class CGameApp;

// The lines a notification writes, each appended on its own; mostly none or one.
using ChatLines = std::vector<std::string>;

// Colours of the lines (COLORREF in decimal, as the mark-up's c= key takes them).
inline constexpr int kChatTextColor = 8421440;   // the text of a chat line
inline constexpr int kLookerOnColor = 2906200;   // lookers-on coming and going
inline constexpr int kWelcomeColor = 10715996;   // the zone's name
inline constexpr int kCalledColor = 32768;       // the called player's name
inline constexpr int kAmuletColor = 15114240;    // the member amulet's name and skill

class ChatLineBuilder {
public:
    explicit ChatLineBuilder(const CGameApp& app) : app_(app) {}

    // ---- seats and lookers-on
    ChatLines LookerOnEnter(const SeatRecord& looker) const;
    ChatLines LookerLeft(const SeatRecord& looker) const;
    ChatLines PlayerSeated(const SeatRecord& seat) const;
    ChatLines PlayerLeftTable(const SeatRecord& seat) const;
    ChatLines RandomTableAssigned() const;
    // The application has stored the new table by then.
    ChatLines TableChanged() const;

    // ---- talk
    ChatLines Chat(Body body) const;
    ChatLines TextMessage(Body body) const;
    ChatLines CallPlayer(Body body) const;

    // ---- money
    ChatLines SilverChanged(Body body) const;
    ChatLines Award(Body body) const;
    ChatLines OtherGameResult(Body body) const;
    ChatLines MemberAmulet(Body body) const;

    // ---- clothing and membership
    ChatLines ClothingChanged(Body body) const;
    ChatLines MemberChanged(Body body) const;

    // ---- lottery and system
    ChatLines LotteryInfo(Body body) const;
    ChatLines LotteryInfo2(Body body) const;
    ChatLines LotteryResult(Body body) const;
    ChatLines LotteryBroadcast(Body body) const;
    ChatLines SystemMessage(Body body) const;

    // ---- the pane's own
    // The welcome when the game is entered: the zone and the room, with my table unless
    // the room hides table numbers from a player.
    std::string WelcomeLine() const;

private:
    // The user's name, "我" for me; empty for a user in neither table.
    std::string NameOrMe(int userId) const;
    ChatLines LotteryStatus(Body body, size_t noticeId, size_t remaining, size_t played, size_t roundsPerDraw,
                            size_t maximum, size_t used, size_t text) const;
    // The clothing and membership lines' gate: seated users and me only, with a name.
    std::string ClothingOrMemberName(int userId) const;

    const CGameApp& app_;
};

// The chat text that sends face n, and the line that echoes it in my own log.
std::string FaceChatText(int face);
std::string FaceEchoLine(int face);
// The echo of a typed text (the pane's echoing send).
std::string ChatEchoLine(const std::string& text);
