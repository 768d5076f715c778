/*
 * Lays out the main window as two nested splitters: the outer one holds the table pane and a
 * column, and the column stacks the side panes as rows. The constructor adds the rows in their
 * order on screen, runs the initial updates of the framework's side panes and then applies the
 * skin through OnSkinChanged. When WM_GAME_ENTERED arrives, OnMessage has it passed on to the
 * panes; other messages go to the base frame.
 */
#include "game/stand_in_frame.h"

#include <QGuiApplication>
#include <QScreen>

#include "controls/skin_splitter_wnd.h"
#include "framework/advert_view.h"
#include "framework/game_app.h"
#include "framework/game_chat_view.h"
#include "framework/game_form_view.h"
#include "framework/game_player_view.h"
#include "framework/skin_settings.h"
#include "game/placeholder_pane.h"
#include "game/stand_in_table_view.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/skin_library.h"

namespace {

// The game's chat pane: template 147 with the log 1005, and the face button's icon.
constexpr int kChatTemplate = 147, kChatLog = 1005, kFaceButtonIcon = 152;
constexpr int kPlayerListTemplate = 144;

constexpr int kOperateHeight = 50;
constexpr int kAdvertHeight = 110;
constexpr int kSidePanelHeight = 156, kSidePanelUnderAdvertHeight = 186;
constexpr int kPlayerListHeight = 200, kSmallPlayerListHeight = 120;

// The table pane's share of the screen's width.
int TablePaneWidth(int screenWidth, bool smallScreen) { return screenWidth * 13 / 18 + (smallScreen ? 55 : 40); }

}  // namespace

StandInMainFrame::StandInMainFrame(CGameApp& app, CGameCommDialog* commDialog)
    : CGameFrameWnd(app, commDialog),
      outer_(new CSkinSplitterWnd(Qt::Horizontal, this)),
      column_(new CSkinSplitterWnd(Qt::Vertical)),
      table_(new StandInTableView),
      operate_(new PlaceholderPane(QStringLiteral("操作"), "Operate2BK")),
      sidePanel_(new PlaceholderPane(QStringLiteral("计分板"), "")),
      players_(new CGamePlayerView(kPlayerListTemplate)),
      chat_(new CGameChatView(kChatTemplate, kChatLog)) {
    const bool small = app.IsSmallScreen() != 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    outer_->AddPane(new CPaneCell(*table_));
    // On a screen 1440 wide this is 1440 * 13 / 18 = 1040 plus 40, so 1080, or 1095 with the small
    // layout. A width of 1024 is assumed when Qt reports no primary screen.
    outer_->SetPaneInfo(0, TablePaneWidth(screen ? screen->geometry().width() : 1024, small), 0);
    outer_->AddPane(column_);
    // The advert row comes only in rooms of random seats with room flag 1.
    const bool withAdvert = app.HasRoomFlag1() && app.IsRandomSeatRoom();
    AddSideRow(*operate_, kOperateHeight);
    if (withAdvert) {
        advert_ = new CAdvertView;
        AddSideRow(*advert_, kAdvertHeight);
    }
    AddSideRow(*sidePanel_, withAdvert ? kSidePanelUnderAdvertHeight : kSidePanelHeight);
    AddSideRow(*players_, small ? kSmallPlayerListHeight : kPlayerListHeight);
    AddSideRow(*chat_, 0);
    setCentralWidget(outer_);

    chat_->OnInitialUpdate();
    chat_->SetFaceButtonIcon(kFaceButtonIcon);
    players_->OnInitialUpdate();
    if (advert_) advert_->OnInitialUpdate();
    // Needs all panes to exist, so it comes last. Called from a constructor, it runs this class's
    // version even if a derived class overrides it.
    OnSkinChanged();
}

void StandInMainFrame::AddSideRow(QWidget& pane, int height) {
    // The height is set by the index AddPane answers, so the rows below the advert get the right
    // heights whether or not that row was added.
    column_->SetPaneInfo(column_->AddPane(new CPaneCell(pane)), height, 0);
}

TablePaneHooks* StandInMainFrame::GetTableView() { return table_; }
ChatPaneHooks* StandInMainFrame::GetChatView() { return chat_; }
PlayerPaneHooks* StandInMainFrame::GetPlayerView() { return players_; }

void StandInMainFrame::OnSkinChanged() {
    const QPixmap vertical = platform::skinppGetBitmapRes("SplitterVerBK");
    const QPixmap horizontal = platform::skinppGetBitmapRes("SplitterHorBK");
    for (CSkinSplitterWnd* splitter : {outer_, column_}) {
        splitter->SetDrawMode(SPLITTER_DRAW_BITMAP);
        splitter->SetBarBitmaps(vertical, horizontal);
    }
    // Without a skin manager the three panes keep their present colours and images; the splitter
    // bars above are set either way.
    if (const SkinSettings* skins = App().GetSkinManager()) {
        table_->ReloadSkin(*skins);
        operate_->ReloadSkin(*skins);
        sidePanel_->ReloadSkin(*skins);
    }
}

std::intptr_t StandInMainFrame::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // WM_GAME_ENTERED ends here with answer 0 and does not reach the base class.
    if (message != WM_GAME_ENTERED) return CGameFrameWnd::OnMessage(message, wParam, lParam);
    OnGameEntered();
    return 0;
}

void StandInMainFrame::OnGameEntered() {
    platform::SendWindowMessage(*chat_, WM_GAME_ENTERED, 0, 0);
    platform::SendWindowMessage(*players_, WM_GAME_ENTERED, 0, 0);
    platform::SendWindowMessage(*table_, WM_GAME_ENTERED, 0, 0);
    // The address goes as a string owned by the message, because a posted message is handled after
    // this function has returned. The pointer is null in rooms without the advert row.
    if (advert_) platform::PostOwnedMessage(*advert_, WM_GAME_ENTERED, std::make_unique<std::string>(App().GetWindowAdvertUrl()));
}
