#include "game/stand_in_frame.h"

#include <QGuiApplication>
#include <QScreen>

#include "controls/skin_splitter_wnd.h"
#include "framework/game_app.h"
#include "framework/game_form_view.h"
#include "framework/skin_settings.h"
#include "game/placeholder_pane.h"
#include "game/stand_in_table_view.h"
#include "platform/ui/skin_library.h"

namespace {

struct SideRowLook {
    const char* title;
    const char* tile;  // empty: the frame colour
    int height;        // 0: what is left
};
constexpr std::array<SideRowLook, StandInMainFrame::kSideRows> kSideLooks{{
    {"操作", "Operate2BK", 50},
    {"计分板", "", 156},
    {"玩家列表", "", 0},  // the player list's height comes from the screen
    {"聊天", "", 0},
}};

constexpr int kPlayerListHeight = 200, kSmallPlayerListHeight = 120;

// The table pane's share of the screen's width.
int TablePaneWidth(int screenWidth, bool smallScreen) { return screenWidth * 13 / 18 + (smallScreen ? 55 : 40); }

}  // namespace

StandInMainFrame::StandInMainFrame(CGameApp& app, CGameCommDialog* commDialog)
    : CGameFrameWnd(app, commDialog),
      outer_(new CSkinSplitterWnd(Qt::Horizontal, this)),
      column_(new CSkinSplitterWnd(Qt::Vertical)),
      table_(new StandInTableView) {
    const bool small = app.IsSmallScreen() != 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    outer_->AddPane(new CPaneCell(*table_));
    outer_->SetPaneInfo(0, TablePaneWidth(screen ? screen->geometry().width() : 1024, small), 0);
    outer_->AddPane(column_);
    for (int row = 0; row < kSideRows; ++row) {
        side_[row] = new PlaceholderPane(QString::fromUtf8(kSideLooks[row].title), kSideLooks[row].tile);
        column_->AddPane(new CPaneCell(*side_[row]));
        const int height = row == kPlayerListRow ? (small ? kSmallPlayerListHeight : kPlayerListHeight)
                                                 : kSideLooks[row].height;
        column_->SetPaneInfo(row, height, 0);
    }
    setCentralWidget(outer_);
    OnSkinChanged();
}

TablePaneHooks* StandInMainFrame::GetTableView() { return table_; }

void StandInMainFrame::OnSkinChanged() {
    const QPixmap vertical = platform::skinppGetBitmapRes("SplitterVerBK");
    const QPixmap horizontal = platform::skinppGetBitmapRes("SplitterHorBK");
    for (CSkinSplitterWnd* splitter : {outer_, column_}) {
        splitter->SetDrawMode(SPLITTER_DRAW_BITMAP);
        splitter->SetBarBitmaps(vertical, horizontal);
    }
    if (const SkinSettings* skins = App().GetSkinManager()) {
        table_->ReloadSkin(*skins);
        for (PlaceholderPane* pane : side_) pane->ReloadSkin(*skins);
    }
}

std::intptr_t StandInMainFrame::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message != WM_GAME_ENTERED) return CGameFrameWnd::OnMessage(message, wParam, lParam);
    OnGameEntered();
    return 0;
}

void StandInMainFrame::OnGameEntered() {
    platform::SendWindowMessage(*table_, WM_GAME_ENTERED, 0, 0);
    for (PlaceholderPane* pane : side_) platform::SendWindowMessage(*pane, WM_GAME_ENTERED, 0, 0);
}
