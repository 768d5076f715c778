#pragma once
// The main window of the stand-in game: the framework's frame split into the table pane
// on the left and a column of placeholder panes on the right (the operate pane, the side
// panel, the player list and the chat pane, in the game's order and heights). The panes
// the framework reaches come through the frame's getters: the table pane now, the chat
// pane and the player list once they replace their placeholders.
#include <array>

#include "framework/game_frame_wnd.h"

class CSkinSplitterWnd;
class PlaceholderPane;
class StandInTableView;

class StandInMainFrame : public CGameFrameWnd {
    Q_OBJECT

public:
    // The column's rows, top to bottom.
    enum SideRow { kOperateRow, kSidePanelRow, kPlayerListRow, kChatRow, kSideRows };

    explicit StandInMainFrame(CGameApp& app, CGameCommDialog* commDialog = nullptr);

    TablePaneHooks* GetTableView() override;
    // The placeholders stand where the chat pane and the player list go; none of them takes hooks yet.
    ChatPaneHooks* GetChatView() override { return nullptr; }
    PlayerPaneHooks* GetPlayerView() override { return nullptr; }
    // The splitters' bars, the table and the placeholders take the current skin.
    void OnSkinChanged() override;
    std::intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    StandInTableView& TablePane() const { return *table_; }
    PlaceholderPane& SidePane(SideRow row) const { return *side_[row]; }

private:
    // Every pane learns that the game was entered.
    void OnGameEntered();

    CSkinSplitterWnd* outer_;
    CSkinSplitterWnd* column_;
    StandInTableView* table_;
    std::array<PlaceholderPane*, kSideRows> side_{};
};
