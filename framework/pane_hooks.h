#pragma once
// What the notification receiver and the frame tell the three panes: the hooks of the
// table pane, the chat pane and the player list. Each does nothing unless a pane
// overrides it; the bodies are the notifications' as the server sent them.
#include <string>
#include <string_view>

#include "framework/body_reader.h"
#include "framework/seat_records.h"

class TablePaneHooks {
public:
    virtual ~TablePaneHooks() = default;
    // Whether the table clock runs: the framework's test of a hand in progress.
    virtual bool IsClockRunning() const { return false; }
    virtual void OnPlayerSeated(const SeatRecord& /*seat*/) {}
    virtual void OnPlayerLeftTable(const SeatRecord& /*seat*/) {}  // before the record is cleared
    virtual void OnRandomTableAssigned() {}
    virtual void OnTableChanged(Body /*body*/) {}
    virtual void OnMemberAmulet(Body /*body*/) {}
    virtual void OnSilverChanged(Body /*body*/) {}
    virtual void OnSeatNames() {}
    virtual void OnShowQrCode(Body /*body*/) {}
    virtual void OnClothingChanged(Body /*body*/) {}
    virtual void OnMemberChanged(Body /*body*/) {}
    virtual void OnLotteryInfo(Body /*body*/) {}
    virtual void OnLotteryInfo2(Body /*body*/) {}
    virtual void OnLotteryResult(Body /*body*/) {}
    virtual void OnLotteryBroadcast(Body /*body*/) {}
    virtual void OnSystemMessage(std::string_view /*gbkText*/) {}
    virtual void ResetTable() {}
    virtual void SetupIdleKick() {}
    virtual void StopIdleKickTimer() {}
};

class ChatPaneHooks {
public:
    virtual ~ChatPaneHooks() = default;
    // A line in the chat mark-up (WM_CHAT_APPENDLINE).
    virtual void AppendChatLine(const std::string& /*markup*/) {}
    // A downloaded system notice (chat mark-up, links on).
    virtual void AppendNotice(const std::string& /*markup*/) {}
    virtual void OnLookerOnEnter(const SeatRecord& /*looker*/) {}
    virtual void OnLookerLeft(const SeatRecord& /*looker*/) {}
    virtual void OnChat(Body /*body*/) {}
    virtual void OnTextMessage(Body /*body*/) {}
    virtual void OnSilverChanged(Body /*body*/) {}
    virtual void OnAward(Body /*body*/) {}
    virtual void OnOtherGameResult(Body /*body*/) {}
    virtual void OnTableChanged(Body /*body*/) {}
    virtual void OnCallPlayer(Body /*body*/) {}
    virtual void OnPlayerSeated(const SeatRecord& /*seat*/) {}
    virtual void OnPlayerLeftTable(const SeatRecord& /*seat*/) {}
    virtual void OnRandomTableAssigned() {}
    virtual void OnMemberAmulet(Body /*body*/) {}
    virtual void OnSeatNames() {}
    virtual void OnClothingChanged(Body /*body*/) {}
    virtual void OnMemberChanged(Body /*body*/) {}
    virtual void OnLotteryInfo(Body /*body*/) {}
    virtual void OnLotteryInfo2(Body /*body*/) {}
    virtual void OnLotteryResult(Body /*body*/) {}
    virtual void OnLotteryBroadcast(Body /*body*/) {}
    virtual void OnSystemMessage(Body /*body*/) {}
};

class PlayerPaneHooks {
public:
    virtual ~PlayerPaneHooks() = default;
    virtual void OnLookerOnEnter(const SeatRecord& /*looker*/) {}
    // Removes the looker-on's row and clears the application's record it is given.
    virtual void OnLookerLeft(SeatRecord& /*looker*/) {}
    virtual void AddOrUpdateUser(const SeatRecord& /*user*/) {}
    virtual void OnPlayerLeftTable(const SeatRecord& /*seat*/) {}
    virtual void OnPlayerScores(Body /*body*/) {}
    virtual void OnRandomTableAssigned() {}
    virtual void OnTableChanged(Body /*body*/) {}
    virtual void OnSilverChanged(Body /*body*/) {}
    virtual void OnAward(Body /*body*/) {}
    virtual void OnOtherGameResult(Body /*body*/) {}
    virtual void OnSeatValue(Body /*body*/) {}
    virtual void OnClothingChanged(Body /*body*/) {}
    virtual void OnMemberChanged(Body /*body*/) {}
    virtual void OnLotteryInfo(Body /*body*/) {}
    virtual void OnLotteryInfo2(Body /*body*/) {}
    virtual void OnLotteryResult(Body /*body*/) {}
    virtual void OnLotteryBroadcast(Body /*body*/) {}
    virtual void OnSystemMessage(Body /*body*/) {}
};
