#pragma once
// The notification receiver: every notification of the current connection comes here
// from the frame. It updates the application's seat tables, shows the boxes that end a
// table, and calls the panes' hooks through the frame. The game's receiver derives from
// it, takes its own ids first and passes the rest on. A body shorter than the fields a
// handler reads is ignored; counts in a body are cut to the records the body holds.
#include <cstdint>
#include <string>

#include "framework/body_reader.h"

class CGameApp;
class GameFrame;
class TablePaneHooks;
class ChatPaneHooks;
class PlayerPaneHooks;

class CGameNotifySink {
public:
    explicit CGameNotifySink(CGameApp& app) : app_(app) {}
    virtual ~CGameNotifySink() = default;
    CGameNotifySink(const CGameNotifySink&) = delete;
    CGameNotifySink& operator=(const CGameNotifySink&) = delete;

    // The handler of the id with the body; an id without one is ignored.
    virtual void DispatchNotification(uint32_t id, Body body);

    virtual void OnPlayerScores(Body body);
    virtual void OnGameAborted(Body body);
    virtual void OnChat(Body body);
    virtual void OnTextMessage(Body body);
    virtual void OnCallPlayer(Body body);
    virtual void OnPassToHall(Body body);
    virtual void OnLookerLeft(Body body);
    virtual void OnEndSilverLow(Body body);
    virtual void OnEndScoreLow(Body body);
    virtual void OnEndScoreHigh(Body body);
    virtual void OnEndPlayerRounds(Body body);
    virtual void OnEndTableRounds(Body body);
    virtual void OnEndTimeLimit(Body body);
    virtual void OnEndServerText(Body body);
    virtual void OnResultBox(Body body);
    virtual void OnSilverChanged(Body body);
    virtual void OnTableChanged(Body body);
    virtual void OnMemberAmulet(Body body);
    virtual void OnSeatNames(Body body);
    virtual void OnAward(Body body);
    virtual void OnSeatValue(Body body);
    virtual void OnOtherGameResult(Body body);
    virtual void OnShowQrCode(Body body);
    virtual void OnClothingChanged(Body body);
    virtual void OnMemberChanged(Body body);
    virtual void OnLotteryInfo(Body body);
    virtual void OnLotteryInfo2(Body body);
    virtual void OnLotteryResult(Body body);
    virtual void OnLotteryBroadcast(Body body);
    virtual void OnSystemMessage(Body body);
    virtual void OnPlayerSeated(Body body);
    virtual void OnPlayerLeftTable(Body body);
    virtual void OnRandomTableAssigned(Body body);
    // The game's data behind the seats of NTF_RANDOM_TABLE; nothing here.
    virtual void OnRandomTableData(Body data);

protected:
    CGameApp& App() const { return app_; }
    // The frame's panes; null without a frame or without that pane.
    TablePaneHooks* Table() const;
    ChatPaneHooks* Chat() const;
    PlayerPaneHooks* Players() const;

private:
    // The modeless box that ends the table (only while the main window exists).
    void ShowEndBox(const std::string& text, int seconds, int extraHeight = 0);

    CGameApp& app_;
};
