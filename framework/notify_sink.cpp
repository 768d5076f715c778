/*
 * Turns the notifications pushed by the game server into changes of the application's seat data,
 * calls to the panes and timed message boxes. DispatchNotification finds the id in a table, checks
 * the body's length and calls the handler. Handlers that change seat data do so before they tell
 * the panes, so a pane reading the application sees the new state. Any pane may be absent, and
 * each is tested before its call.
 */
#include "framework/notify_sink.h"

#include <algorithm>
#include <limits>

#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/game_frame.h"
#include "framework/gbk_field.h"
#include "framework/notification_ids.h"
#include "framework/text_utils.h"
#include "platform/core/codepage.h"

namespace {

constexpr int kEndBoxSeconds = 30;
constexpr int kLongEndBoxSeconds = 60;
constexpr int kMaxListedCount = 8;  // seats and opening periods a body lists at most
constexpr size_t kLevelNameCopy = 15;
constexpr size_t kRandomSeatsOffset = 64;
constexpr size_t kPeriodStartsOffset = 28;
constexpr size_t kPeriodEndsOffset = 60;

// Text in a body is GBK; the message boxes get UTF-8.
std::string TextAt(Body body, size_t offset) { return platform::GbkToUtf8(ReadText(body, offset)); }

// The fewest bytes each handler reads; a shorter body is ignored.
struct Entry {
    uint32_t id;
    size_t minimum;
    void (CGameNotifySink::*handler)(Body);
};

// The minimum is what lets a handler dereference ReadInt at fixed offsets without a test:
// OnSilverChanged reads four bytes at 8 and so asks for 12. A handler that starts reading further
// on must have its minimum raised too. Those with 0 read nothing themselves; they pass the body on
// or ignore it.
constexpr Entry kHandlers[] = {
    {NTF_SYSTEM_MESSAGE, 16, &CGameNotifySink::OnSystemMessage},
    {NTF_CALL_PLAYER, 20, &CGameNotifySink::OnCallPlayer},
    {NTF_CHAT, 0, &CGameNotifySink::OnChat},
    {NTF_GAME_ABORTED, 0, &CGameNotifySink::OnGameAborted},
    {NTF_PLAYER_LEFT_TABLE, 32, &CGameNotifySink::OnPlayerLeftTable},
    {NTF_PLAYER_SEATED, sizeof(SeatWireRecord), &CGameNotifySink::OnPlayerSeated},
    {NTF_LOOKER_LEFT, 4, &CGameNotifySink::OnLookerLeft},
    {NTF_PASS_TO_HALL, 4, &CGameNotifySink::OnPassToHall},
    {NTF_RANDOM_TABLE, 12, &CGameNotifySink::OnRandomTableAssigned},
    {NTF_PLAYER_SCORES, 4, &CGameNotifySink::OnPlayerScores},
    {NTF_END_SILVER_LOW, 4, &CGameNotifySink::OnEndSilverLow},
    {NTF_END_SCORE_LOW, 4, &CGameNotifySink::OnEndScoreLow},
    {NTF_END_SCORE_HIGH, 4, &CGameNotifySink::OnEndScoreHigh},
    {NTF_END_PLAYER_ROUNDS, 16, &CGameNotifySink::OnEndPlayerRounds},
    {NTF_END_TABLE_ROUNDS, 12, &CGameNotifySink::OnEndTableRounds},
    {NTF_END_TIME_LIMIT, 12, &CGameNotifySink::OnEndTimeLimit},
    {NTF_END_SERVER_TEXT, 8, &CGameNotifySink::OnEndServerText},
    {NTF_TEXT_MESSAGE, 0, &CGameNotifySink::OnTextMessage},
    {NTF_RESULT_BOX, 32, &CGameNotifySink::OnResultBox},
    {NTF_SILVER_CHANGED, 12, &CGameNotifySink::OnSilverChanged},
    {NTF_CLOTHING_CHANGED, 12, &CGameNotifySink::OnClothingChanged},
    {NTF_MEMBER_CHANGED, 12, &CGameNotifySink::OnMemberChanged},
    {NTF_TABLE_CHANGED, 20, &CGameNotifySink::OnTableChanged},
    {NTF_MEMBER_AMULET, 0, &CGameNotifySink::OnMemberAmulet},
    {NTF_SEAT_NAMES, kSeatCount * 52, &CGameNotifySink::OnSeatNames},
    {NTF_SHOW_QRCODE, 0, &CGameNotifySink::OnShowQrCode},
    {NTF_LOTTERY_INFO, 0, &CGameNotifySink::OnLotteryInfo},
    {NTF_LOTTERY_INFO2, 0, &CGameNotifySink::OnLotteryInfo2},
    {NTF_LOTTERY_RESULT, 0, &CGameNotifySink::OnLotteryResult},
    {NTF_LOTTERY_BROADCAST, 0, &CGameNotifySink::OnLotteryBroadcast},
    {NTF_AWARD, 116, &CGameNotifySink::OnAward},
    {NTF_SEAT_VALUE, 156, &CGameNotifySink::OnSeatValue},
    {NTF_OTHER_GAME_RESULT, 16, &CGameNotifySink::OnOtherGameResult},
};

}  // namespace

// An unknown id and a body below the minimum are both dropped without a sign to the caller. The
// first entry with the id ends the search, so an id listed twice would reach only its first
// handler.
void CGameNotifySink::DispatchNotification(uint32_t id, Body body) {
    for (const Entry& entry : kHandlers)
        if (entry.id == id) {
            if (body.size() >= entry.minimum) (this->*entry.handler)(body);
            return;
        }
}

// Asked of the application at each use instead of being kept, so no pointer to a closed pane is
// held here.
TablePaneHooks* CGameNotifySink::Table() const { return app_.GetTableView(); }
ChatPaneHooks* CGameNotifySink::Chat() const { return app_.GetChatView(); }
PlayerPaneHooks* CGameNotifySink::Players() const { return app_.GetPlayerView(); }

// Shows the notice that ends a table's game, for the given seconds; without a main frame nothing
// is shown.
void CGameNotifySink::ShowEndBox(const std::string& text, int seconds, int extraHeight) {
    if (!app_.GetMainFrame()) return;
    TimedBox box;
    box.text = text;
    box.seconds = seconds;
    box.style = kEndBoxStyle;
    box.extraHeight = extraHeight;
    app_.ShowTimedMessage(box);
}

void CGameNotifySink::OnPlayerScores(Body body) {
    // The count stands at offset 0 and is limited by what the body holds, with no fixed maximum.
    // Record i starts at 20 + 52 * i, so the third one (i = 2) is at 124.
    const int count = FittingCount(body, 0, kScoreRecordsOffset, kScoreRecordSize, std::numeric_limits<int>::max());
    for (int i = 0; i < count; ++i) {
        const size_t record = kScoreRecordsOffset + static_cast<size_t>(i) * kScoreRecordSize;
        SeatRecord* user = app_.FindUser(*ReadInt(body, record));
        // A user who is not known here is passed over; the rest of the records still count.
        if (!user) continue;
        user->score = *ReadInt(body, record + 8);
        user->silver = *ReadInt(body, record + 12);
        user->levelValue = *ReadInt(body, record + 16);
        const auto* name = reinterpret_cast<const char*>(body.data() + record + 20);
        // The level name fills the last 32 bytes of the 52-byte record; the copy into the seat is
        // limited by kLevelNameCopy.
        SetFieldText(user->levelName, FieldText(name, kScoreRecordSize - 20), kLevelNameCopy);
    }
    // The pane gets the whole body, including records of users skipped above.
    if (PlayerPaneHooks* players = Players()) players->OnPlayerScores(body);
}

// Takes the game out of use: the frame is disabled, the table reset and the status text emptied
// before the connection is closed.
void CGameNotifySink::OnGameAborted(Body) {
    if (GameFrame* frame = app_.GetMainFrame()) frame->SetEnabled(0);
    if (TablePaneHooks* table = Table()) table->ResetTable();
    app_.ShowStatusText("", 0);
    app_.CloseConnection();
}

void CGameNotifySink::OnChat(Body body) {
    if (ChatPaneHooks* chat = Chat()) chat->OnChat(body);
}

void CGameNotifySink::OnTextMessage(Body body) {
    if (ChatPaneHooks* chat = Chat()) chat->OnTextMessage(body);
}

void CGameNotifySink::OnCallPlayer(Body body) {
    if (ChatPaneHooks* chat = Chat()) chat->OnCallPlayer(body);
    // The called player's id is at offset 16. The chat pane hears of every call, but the sound
    // plays only when that id is mine.
    if (ReadInt(body, 16) == app_.GetUserId()) app_.PlayGameSound(kCalledSoundId, 1);
}

void CGameNotifySink::OnPassToHall(Body body) {
    const GameFrame* frame = app_.GetMainFrame();
    // The value is forwarded uninterpreted; without a main frame the window sent along is
    // kNoWindow.
    app_.PostToHall(WM_HALL_PASS, frame ? frame->GetWindowId() : platform::kNoWindow,
                    static_cast<uint32_t>(*ReadInt(body, 0)));
}

void CGameNotifySink::OnLookerLeft(Body body) {
    SeatRecord* looker = app_.FindUser(*ReadInt(body, 0));
    // A looker-on who is not known here needs no farewell in the panes.
    if (!looker) return;
    if (ChatPaneHooks* chat = Chat()) chat->OnLookerLeft(*looker);
    if (PlayerPaneHooks* players = Players()) players->OnLookerLeft(*looker);
}

void CGameNotifySink::OnEndSilverLow(Body body) {
    ShowEndBox(FormatText("%s的银子不够了，这一桌游戏结束。", app_.GetUserName(*ReadInt(body, 0)).c_str()),
               kEndBoxSeconds);
}

void CGameNotifySink::OnEndScoreLow(Body body) {
    ShowEndBox(FormatText("%s的积分不够了，这一桌游戏结束。", app_.GetUserName(*ReadInt(body, 0)).c_str()),
               kEndBoxSeconds);
}

void CGameNotifySink::OnEndScoreHigh(Body body) {
    ShowEndBox(FormatText("%s的积分超出限制，这一桌游戏结束。", app_.GetUserName(*ReadInt(body, 0)).c_str()),
               kEndBoxSeconds);
}

void CGameNotifySink::OnEndPlayerRounds(Body body) {
    // The player's id is at offset 0 and the round limit shown in the text at offset 12.
    ShowEndBox(FormatText("%s的总局数超出限制(%d局)，这一桌游戏结束。", app_.GetUserName(*ReadInt(body, 0)).c_str(),
                          *ReadInt(body, 12)),
               kEndBoxSeconds);
}

void CGameNotifySink::OnEndTableRounds(Body body) {
    // No player is named here; the limit is at offset 8.
    ShowEndBox(FormatText("这一桌的局数超出限制(%d局)，游戏结束。", *ReadInt(body, 8)), kEndBoxSeconds);
}

void CGameNotifySink::OnEndTimeLimit(Body body) {
    // Eight starts of four bytes from 28 end exactly at 60, where the ends begin. Checking that
    // the ends fit therefore covers the starts as well.
    const int count = FittingCount(body, 8, kPeriodEndsOffset, 4, kMaxListedCount);
    std::string text = "已超出限定时间，不能继续游戏。";
    if (count > 0) text += "下列时间段开放：\r\n\r\n";
    for (int i = 0; i < count; ++i) {
        const int start = *ReadInt(body, kPeriodStartsOffset + 4 * i), end = *ReadInt(body, kPeriodEndsOffset + 4 * i);
        // A time is hour * 100 + minute: 830 gives hour 8 and minute 30, and 2205 gives 22 and 05.
        text += FormatText("%d点%02d分 ~ %d点%02d分\r\n", start / 100, start % 100, end / 100, end % 100);
    }
    // The box grows by 12 units for each period listed, scaled to the display: three periods ask
    // for ScaleY(36).
    ShowEndBox(text, kLongEndBoxSeconds, app_.ScaleY(count * 12));
}

void CGameNotifySink::OnEndServerText(Body body) { ShowEndBox(TextAt(body, 8), kLongEndBoxSeconds); }

void CGameNotifySink::OnResultBox(Body body) {
    // The connection is dropped even when there is no frame to show the result in.
    if (CGameClient* client = app_.GetGameClient()) client->Disconnect();
    if (!app_.GetMainFrame()) return;
    const std::string text = TextAt(body, 32);
    const size_t bar = text.find('|');
    TimedBox box;
    // The first bar parts message and link: A|B gives the text A and the link B. Without a bar the
    // whole text is the link and the message stays empty.
    box.text = bar == std::string::npos ? std::string() : text.substr(0, bar);
    box.link = bar == std::string::npos ? text : text.substr(bar + 1);
    box.linkWithSign = 1;
    box.okCaption = "查看成绩";
    box.cancelCaption = "退出";
    box.seconds = kLongEndBoxSeconds;
    box.style = kEndBoxStyle;
    app_.ShowTimedMessage2(box);
}

void CGameNotifySink::OnSilverChanged(Body body) {
    const int chair = *ReadInt(body, 4);
    // An amount of 0 changes nothing to show. The chair has to be tested before it is used to look
    // up the seat's user.
    if (*ReadInt(body, 8) == 0 || !IsSeatChair(chair) || app_.GetSeatUserId(chair) == 0) return;
    if (PlayerPaneHooks* players = Players()) players->OnSilverChanged(body);
    if (ChatPaneHooks* chat = Chat()) chat->OnSilverChanged(body);
    if (TablePaneHooks* table = Table()) table->OnSilverChanged(body);
}

void CGameNotifySink::OnTableChanged(Body body) {
    // Seats are not replaced during a running game.
    if (app_.IsGameRunning()) return;
    const int count = *ReadInt(body, 16);
    // A negative count must be refused before the cast, which would turn -1 into a huge size. The
    // seat records start at offset 68 and all of them have to fit.
    if (count < 0 || !FitsInBody(body, 68, static_cast<size_t>(count), sizeof(SeatWireRecord))) return;
    // Seats first, then the portraits that belong to them, and only then the panes.
    app_.LoadChangedTableSeats(body);
    app_.LoadSeatPortraits();
    if (ChatPaneHooks* chat = Chat()) chat->OnTableChanged(body);
    if (TablePaneHooks* table = Table()) table->OnTableChanged(body);
    if (PlayerPaneHooks* players = Players()) players->OnTableChanged(body);
}

void CGameNotifySink::OnMemberAmulet(Body body) {
    if (ChatPaneHooks* chat = Chat()) chat->OnMemberAmulet(body);
    if (TablePaneHooks* table = Table()) table->OnMemberAmulet(body);
}

void CGameNotifySink::OnSeatNames(Body body) {
    // The hooks below get no body, so the panes can learn the new names only from the application,
    // which must have them by now.
    app_.UpdateSeatNames(body);
    if (ChatPaneHooks* chat = Chat()) chat->OnSeatNames();
    if (TablePaneHooks* table = Table()) table->OnSeatNames();
}

void CGameNotifySink::OnAward(Body body) {
    // The seat's money is brought up to date before the panes are told of the award.
    app_.SetSeatMoneyFromAward(body);
    if (PlayerPaneHooks* players = Players()) players->OnAward(body);
    if (ChatPaneHooks* chat = Chat()) chat->OnAward(body);
}

void CGameNotifySink::OnSeatValue(Body body) {
    app_.SetSeatMoney(body);
    if (PlayerPaneHooks* players = Players()) players->OnSeatValue(body);
    // The application's own hook comes last, after the money is set and the player list informed.
    app_.OnSeatValueHook(body);
}

void CGameNotifySink::OnOtherGameResult(Body body) {
    // The score is added once per notification, here and not in the panes' calls below.
    app_.AddSeatScore(body);
    if (PlayerPaneHooks* players = Players()) players->OnOtherGameResult(body);
    if (ChatPaneHooks* chat = Chat()) chat->OnOtherGameResult(body);
}

void CGameNotifySink::OnShowQrCode(Body body) {
    if (TablePaneHooks* table = Table()) table->OnShowQrCode(body);
}

void CGameNotifySink::OnClothingChanged(Body body) {
    // When the application does not accept the change, no pane hears of it.
    if (!app_.SetSeatClothing(body)) return;
    if (TablePaneHooks* table = Table()) table->OnClothingChanged(body);
    if (PlayerPaneHooks* players = Players()) players->OnClothingChanged(body);
    if (ChatPaneHooks* chat = Chat()) chat->OnClothingChanged(body);
}

void CGameNotifySink::OnMemberChanged(Body body) {
    // As with clothing, a change the application turns down stops here.
    if (!app_.SetSeatMember(body)) return;
    if (TablePaneHooks* table = Table()) table->OnMemberChanged(body);
    if (PlayerPaneHooks* players = Players()) players->OnMemberChanged(body);
    if (ChatPaneHooks* chat = Chat()) chat->OnMemberChanged(body);
}

// The lottery and system hooks go to the table, the player list, then the chat pane.
void CGameNotifySink::OnLotteryInfo(Body body) {
    if (TablePaneHooks* table = Table()) table->OnLotteryInfo(body);
    if (PlayerPaneHooks* players = Players()) players->OnLotteryInfo(body);
    if (ChatPaneHooks* chat = Chat()) chat->OnLotteryInfo(body);
}

void CGameNotifySink::OnLotteryInfo2(Body body) {
    if (TablePaneHooks* table = Table()) table->OnLotteryInfo2(body);
    if (PlayerPaneHooks* players = Players()) players->OnLotteryInfo2(body);
    if (ChatPaneHooks* chat = Chat()) chat->OnLotteryInfo2(body);
}

void CGameNotifySink::OnLotteryResult(Body body) {
    if (TablePaneHooks* table = Table()) table->OnLotteryResult(body);
    if (PlayerPaneHooks* players = Players()) players->OnLotteryResult(body);
    if (ChatPaneHooks* chat = Chat()) chat->OnLotteryResult(body);
}

void CGameNotifySink::OnLotteryBroadcast(Body body) {
    if (TablePaneHooks* table = Table()) table->OnLotteryBroadcast(body);
    if (PlayerPaneHooks* players = Players()) players->OnLotteryBroadcast(body);
    if (ChatPaneHooks* chat = Chat()) chat->OnLotteryBroadcast(body);
}

void CGameNotifySink::OnSystemMessage(Body body) {
    // The table gets just the text from offset 16, not converted to UTF-8; the other two panes get
    // the whole body.
    if (TablePaneHooks* table = Table()) table->OnSystemMessage(ReadText(body, 16));
    if (PlayerPaneHooks* players = Players()) players->OnSystemMessage(body);
    if (ChatPaneHooks* chat = Chat()) chat->OnSystemMessage(body);
}

void CGameNotifySink::OnPlayerSeated(Body body) {
    // The minimum in the handler table is the size of this record, so the read has its bytes.
    const SeatWireRecord wire = *ReadRecord<SeatWireRecord>(body, 0);
    if (app_.IsGameRunning() || !IsSeatChair(wire.chair)) return;
    SeatRecord& seat = app_.Seat(wire.chair);
    // Emptied before it is filled, so nothing of the chair's former occupant survives in fields
    // that WireToSeat does not set.
    seat = SeatRecord{};
    app_.WireToSeat(seat, wire);
    // Loaded before the panes are told, as they may draw the seat at once.
    app_.LoadPortrait(seat.portraitId);
    if (ChatPaneHooks* chat = Chat()) chat->OnPlayerSeated(seat);
    if (PlayerPaneHooks* players = Players()) players->AddOrUpdateUser(seat);
    if (TablePaneHooks* table = Table()) table->OnPlayerSeated(seat);
}

void CGameNotifySink::OnPlayerLeftTable(Body body) {
    if (app_.IsGameRunning()) return;
    const int userId = *ReadInt(body, 0), chair = *ReadInt(body, 4), tableNo = *ReadInt(body, 28);
    SeatRecord* user = app_.FindUser(userId);
    // User, table and chair must all agree with the held record. A notice about a seat the player
    // no longer holds, say chair 1 when the record says chair 2, would otherwise clear the wrong
    // one.
    if (!user || user->tableNo != tableNo || user->chair != chair) return;
    // The panes are given the record itself, so it is emptied only at the end, after the display
    // name for the looker-on's box has been read too.
    if (ChatPaneHooks* chat = Chat()) chat->OnPlayerLeftTable(*user);
    if (PlayerPaneHooks* players = Players()) players->OnPlayerLeftTable(*user);
    if (TablePaneHooks* table = Table()) table->OnPlayerLeftTable(*user);
    // A looker-on whose chair is the one just left has nobody to watch any more.
    if (app_.IsLookerOn() && app_.GetMyChair() == chair)
        ShowEndBox(FormatText("%s 已经离开，旁观结束。", app_.GetSeatDisplayName(chair).c_str()), kEndBoxSeconds);
    *user = SeatRecord{};
}

void CGameNotifySink::OnRandomTableAssigned(Body body) {
    // Forced into 0 to 8: a count of 12 is treated as 8, and -1 as 0.
    const int count = std::clamp(*ReadInt(body, 8), 0, kMaxListedCount);
    // Has to pass before the subspan below, which is undefined when its offset lies beyond the
    // body's end.
    if (!FitsInBody(body, kRandomSeatsOffset, static_cast<size_t>(count), sizeof(SeatWireRecord))) return;
    app_.LoadRandomTableSeats(body);
    app_.LoadSeatPortraits();
    // The hooks carry no data; the panes take the new seats from the application, loaded just
    // above.
    if (ChatPaneHooks* chat = Chat()) chat->OnRandomTableAssigned();
    if (PlayerPaneHooks* players = Players()) players->OnRandomTableAssigned();
    if (TablePaneHooks* table = Table()) table->OnRandomTableAssigned();
    // What follows the last seat record is handed on separately, starting at 64 plus the size of
    // the counted records.
    OnRandomTableData(body.subspan(kRandomSeatsOffset + static_cast<size_t>(count) * sizeof(SeatWireRecord)));
}

// The bytes after the seats are not used here.
void CGameNotifySink::OnRandomTableData(Body) {}
