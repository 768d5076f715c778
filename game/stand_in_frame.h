#pragma once
// The main window of the stand-in game: the framework's frame split into the table pane
// on the left and a column of side panes on the right, in the game's order and heights:
// the operate pane, the advert pane (only in rooms of random seats with room flag 1), the
// side panel, the player list and the chat pane. The operate pane and the side panel are
// placeholders until the card game comes; the advert pane, the player list and the chat
// pane are the framework's, and the framework reaches the last two through the getters.
#include "framework/game_frame_wnd.h"

class CAdvertView;
class CGameChatView;
class CGamePlayerView;
class CSkinSplitterWnd;
class PlaceholderPane;
class StandInTableView;

class StandInMainFrame : public CGameFrameWnd {
    Q_OBJECT

public:
    explicit StandInMainFrame(CGameApp& app, CGameCommDialog* commDialog = nullptr);

    TablePaneHooks* GetTableView() override;
    ChatPaneHooks* GetChatView() override;
    PlayerPaneHooks* GetPlayerView() override;
    // The splitters' bars, the table and the placeholders take the current skin.
    void OnSkinChanged() override;
    std::intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    StandInTableView& TablePane() const { return *table_; }
    PlaceholderPane& OperatePane() const { return *operate_; }
    PlaceholderPane& SidePanel() const { return *sidePanel_; }
    // Null in a room without the advert row.
    CAdvertView* AdvertPane() const { return advert_; }
    CGamePlayerView& PlayerList() const { return *players_; }
    CGameChatView& ChatPane() const { return *chat_; }

private:
    // Adds the pane as the column's next row, of that height (0: what is left).
    void AddSideRow(QWidget& pane, int height);
    // The chat pane, the player list and the table pane learn that the game was entered;
    // the advert pane gets the room's window advert.
    void OnGameEntered();

    CSkinSplitterWnd* outer_;
    CSkinSplitterWnd* column_;
    StandInTableView* table_;
    PlaceholderPane* operate_;
    CAdvertView* advert_ = nullptr;
    PlaceholderPane* sidePanel_;
    CGamePlayerView* players_;
    CGameChatView* chat_;
};
