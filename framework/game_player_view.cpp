/*
 * Lists the seated players and the onlookers, one row per user, with the user id stored as the
 * row's data so that later records can find it. WM_GAME_ENTERED builds the columns and fills the
 * rows from the application's seat records; after that, result and score records are turned into
 * cell updates, and departures remove rows. Clicks and the context menu first remember the row and
 * its user, and the menu commands act on that remembered user. The columns have to exist before
 * rows are added, because cells are addressed by column title.
 */
#include "framework/game_player_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>

#include "controls/owner_draw_menu.h"
#include "controls/owner_draw_menu_view.h"
#include "controls/report_list_ctrl.h"
#include "framework/card_view_request_dlg.h"
#include "framework/frame_messages.h"
#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/game_frame.h"
#include "framework/hall_records.h"
#include "framework/portrait_image_lists.h"
#include "framework/sounds.h"
#include "framework/text_utils.h"
#include "platform/core/ini_file.h"
#include "platform/ui/color.h"
#include "platform/ui/control_id.h"
#include "platform/ui/font_faces.h"
#include "platform/ui/resources.h"

namespace {

// These titles are also the keys FindColumn searches by. They must match the titles in the column
// specs, or SetCell silently drops the text.
constexpr const char* kNameColumn = "用户名";
constexpr const char* kLevelColumn = "级别";
constexpr const char* kScoreColumn = "积分";
constexpr const char* kSilverColumn = "银子";
constexpr const char* kWatchedColumn = "旁观对象";
// Edge lengths in pixels. The list picks one by screen size, while the context menu uses the small
// one on any screen.
constexpr int kSmallPortrait = 16, kLargePortrait = 32;

MenuIcon MenuIconOf(const QImage& picture) {
    // After the conversion each pixel is one 32-bit value, which is what allows the scan lines to
    // be read as uint32_t below.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    MenuIcon icon{image.width(), image.height(), {}};
    icon.argb.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        // Rows are appended top to bottom without gaps, so a 16 by 16 picture yields 256 values.
        icon.argb.insert(icon.argb.end(), line, line + image.width());
    }
    return icon;
}

// The user's portrait at one of its two sizes; null without one.
QImage PortraitOf(const CGameApp& app, int portraitId, bool small) {
    // The application maps the portrait id to a list index. A missing list, a negative index or
    // one past the end gives a null image, which the callers test with isNull.
    const auto* lists = dynamic_cast<const PortraitImageLists*>(app.GetPortraitLists());
    const int index = app.GetPortraitImage(portraitId);
    if (!lists || index < 0 || index >= lists->Count()) return {};
    return small ? lists->Small(index) : lists->Large(index);
}

}  // namespace

CGamePlayerView::CGamePlayerView(int templateId, QWidget* parent) : CGameFormView(templateId, parent) {
    // The fonts come first: CreateList already gives normalFont_ to the list.
    CreateFonts();
    CreateList();
}

CGamePlayerView::~CGamePlayerView() = default;

void CGamePlayerView::CreateFonts() {
    normalFont_ = platform::DefaultGuiFont();
    boldFont_ = normalFont_;
    boldFont_.setWeight(QFont::Bold);
}

void CGamePlayerView::CreateList() {
    list_ = new CReportListCtrl(this);
    platform::SetControlId(*list_, kListId);
    list_->AddExtendedStyle(LVS_EX_FULLROWSELECT);
    const CGameApp* app = GetApp();
    const int portrait = app && app->IsSmallScreen() ? kSmallPortrait : kLargePortrait;
    list_->setIconSize(QSize(portrait, portrait));
    list_->setFont(normalFont_);
    // A context-menu event may reach the list, its viewport or its header, so all three are
    // filtered and eventFilter sees each of them.
    for (QObject* watched : std::initializer_list<QObject*>{list_, list_->viewport(), list_->header()})
        watched->installEventFilter(this);
    // The row comes from the current item, not from the signal's arguments, and its name goes into
    // the chat input.
    connect(list_, &QTreeWidget::itemClicked, this, [this] {
        if (QTreeWidgetItem* focused = list_->currentItem()) PutNameInChat(list_->indexOfTopLevelItem(focused));
    });
    // Qt reports a click before the double click, so the name has normally been put in the chat by
    // the time the details are asked for.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        QTreeWidgetItem* focused = list_->currentItem();
        if (!focused) return;
        Remember(list_->indexOfTopLevelItem(focused));
        ShowUserDetails(rememberedRow_);
    });
    list_->show();
}

void CGamePlayerView::OnInitialUpdate() {
    const CGameApp* app = GetApp();
    if (!app) return;
    const platform::IniFile user(app->GetUserDataPath());
    // The numbers are the fallbacks for a user whose file has no such entry. Rows styled before
    // this call do not get these colours, as StyleRow reads the fields when it runs.
    friendColour_ = static_cast<platform::ColorRef>(user.GetInt("PLAYER", "FriendColor", 8421440));
    acquaintanceColour_ = static_cast<platform::ColorRef>(user.GetInt("PLAYER", "KnowColor", 10715996));
    unwelcomeColour_ = static_cast<platform::ColorRef>(user.GetInt("PLAYER", "UnwelcomeColor", 3158064));
}

void CGamePlayerView::OnClientResized(int cx, int cy) { list_->setGeometry(0, 0, cx, cy); }

void CGamePlayerView::SetupColumns() {
    const CGameApp* app = GetApp();
    // The spec only describes the columns; RebuildColumns applies it. The application must already
    // know whether this is a silver room.
    list_->SetColumnSpec(app && app->IsSilverRoom() ? PLAYERLIST_COLUMNS_SILVER : PLAYERLIST_COLUMNS);
    list_->RebuildColumns();
    colouring_ = false;
}

void CGamePlayerView::OnGameEntered() {
    // Columns before rows, since cells are found by title. Seats are added before onlookers, and
    // AddOrUpdateUser itself skips records that IsListedUser refuses.
    SetupColumns();
    list_->clear();
    const CGameApp* app = GetApp();
    if (!app) return;
    for (int chair = 0; chair < kSeatCount; ++chair) AddOrUpdateUser(app->Seat(chair));
    for (int i = 0; i < kLookerOnCount; ++i) AddOrUpdateUser(app->LookerOn(i));
}

bool CGamePlayerView::OnWindowMessage(platform::WindowMessageEvent& message) {
    switch (message.Message()) {
    case WM_GAME_ENTERED: OnGameEntered(); return true;
    case WM_CARDVIEW_ANSWER:
        // Posted by the lambda in ShowCardViewRequest: wParam is the requester's user id, lParam
        // the answer.
        OnCardViewAnswer(static_cast<int>(message.WParam()), static_cast<int>(message.LParam()));
        return true;
    default: return false;
    }
}

// ---- rows

void CGamePlayerView::AddOrUpdateUser(const SeatRecord& user) {
    const CGameApp* app = GetApp();
    // A record that is not listed returns before the removal, so a row the user already has stays
    // as it is.
    if (!app || !IsListedUser(*app, user)) return;
    // An update is a removal and a fresh insertion, which lets the row move to its new place.
    // Removing first also keeps the user's old row out of rowUsers: with rows 7 and 9, updating 9
    // computes the position against 7 alone.
    RemoveUserRow(user.userId);
    std::vector<int> rowUsers;
    for (int row = 0; row < list_->GetItemCount(); ++row) rowUsers.push_back(static_cast<int>(list_->GetItemData(row)));
    const PlayerRow cells = PlayerRowOf(*app, user);
    const int row = list_->InsertItem(PlayerRowPosition(*app, rowUsers, user), QString::fromStdString(cells.name));
    // Onlookers get no portrait, and a player whose portrait is not found simply has none.
    if (!cells.lookerOn)
        if (const QImage portrait = PortraitOf(*app, user.portraitId, app->IsSmallScreen()); !portrait.isNull())
            list_->SetItemImage(row, QIcon(QPixmap::fromImage(portrait)));
    // Cells are written without asking which columns exist; SetCell ignores a title the list
    // lacks, as when no silver column is shown.
    SetCell(row, kLevelColumn, cells.level);
    SetCell(row, kScoreColumn, cells.score);
    SetCell(row, kSilverColumn, cells.silver);
    // From here on FindItemByData can find the row. Without the id, later updates and removals
    // would miss it and the next update would add a second row.
    list_->SetItemData(row, static_cast<uint32_t>(user.userId));
    if (cells.lookerOn) SetCell(row, kWatchedColumn, cells.watched);
    StyleRow(row, user.userId);
}

void CGamePlayerView::StyleRow(int row, int userId) {
    const CGameApp* app = GetApp();
    const bool mine = app && userId == app->GetUserId();
    list_->SetRowFont(row, mine ? boldFont_ : normalFont_);
    // The user's own row is marked by the bold font alone and takes no relation colour.
    if (!colouring_ || mine || !app) return;
    std::optional<platform::ColorRef> relation;
    // The first match wins, so someone who is both a friend and unwelcome gets the friend colour.
    if (app->IsFriend(userId))
        relation = friendColour_;
    else if (app->IsAcquaintance(userId))
        relation = acquaintanceColour_;
    else if (app->IsUnwelcome(userId))
        relation = unwelcomeColour_;
    if (!relation) return;
    QTreeWidgetItem* item = list_->topLevelItem(row);
    for (int column = 0; column < list_->columnCount(); ++column) item->setBackground(column, platform::ToQColor(*relation));
}

void CGamePlayerView::RemoveUserRow(int userId) {
    const int row = list_->FindItemByData(static_cast<uint32_t>(userId));
    // takeTopLevelItem detaches the item and passes its ownership to the caller, hence the delete.
    // A user without a row is no error.
    if (row >= 0) delete list_->takeTopLevelItem(row);
}

void CGamePlayerView::SetCell(int row, const char* column, const std::string& text) {
    const int index = list_->FindColumn(column);
    if (index >= 0) list_->SetItemText(row, index, QString::fromStdString(text));
}

std::string CGamePlayerView::CellText(int row, const char* column) const {
    const int index = list_->FindColumn(column);
    // A missing column reads as empty text, so the menu builder can ask for any cell.
    return index >= 0 ? list_->GetItemText(row, index).toStdString() : std::string();
}

// Only the fields that are set are written, and users without a row are skipped. Rows are not
// moved here, even when a value that might affect their order changes; that takes AddOrUpdateUser.
void CGamePlayerView::ApplyUpdates(const PlayerCellUpdates& updates) {
    for (const PlayerCellUpdate& update : updates) {
        const int row = list_->FindItemByData(static_cast<uint32_t>(update.userId));
        if (row < 0) continue;
        if (update.level) SetCell(row, kLevelColumn, *update.level);
        if (update.score) SetCell(row, kScoreColumn, *update.score);
        if (update.silver) SetCell(row, kSilverColumn, *update.silver);
    }
}

void CGamePlayerView::ReloadSeats() {
    // This drops the onlookers' rows too, and only the seats are added again.
    list_->clear();
    if (const CGameApp* app = GetApp())
        for (int chair = 0; chair < kSeatCount; ++chair) AddOrUpdateUser(app->Seat(chair));
}

void CGamePlayerView::OnLookerLeft(SeatRecord& looker) {
    // The argument refers to the application's own record, so the row and the card-view permission
    // must be removed by its user id before the record is reset below.
    if (list_->FindItemByData(static_cast<uint32_t>(looker.userId)) >= 0) {
        RemoveUserRow(looker.userId);
        cardViewAllowed_.erase(looker.userId);
    }
    looker = SeatRecord{};  // the application's record, freed this way
}

void CGamePlayerView::OnPlayerLeftTable(const SeatRecord& seat) { RemoveUserRow(seat.userId); }

// ApplyRoundResult and ApplySilverChanged take the application as modifiable, so they need the
// non-const pointer; the other record handlers only read from it to work out the updates.
void CGamePlayerView::OnRoundResult(const HandResultRecord& result) {
    if (CGameApp* app = GetApp()) ApplyUpdates(ApplyRoundResult(*app, result));
}

void CGamePlayerView::OnPlayerScores(Body body) {
    if (const CGameApp* app = GetApp()) ApplyUpdates(PlayerScoresUpdates(*app, body));
}

void CGamePlayerView::OnSilverChanged(Body body) {
    if (CGameApp* app = GetApp()) ApplyUpdates(ApplySilverChanged(*app, body));
}

void CGamePlayerView::OnAward(Body body) {
    if (const CGameApp* app = GetApp()) ApplyUpdates(AwardUpdates(*app, body));
}

void CGamePlayerView::OnOtherGameResult(Body body) {
    if (const CGameApp* app = GetApp()) ApplyUpdates(OtherGameResultUpdates(*app, body));
}

void CGamePlayerView::OnSeatValue(Body body) {
    if (const CGameApp* app = GetApp()) ApplyUpdates(SeatValueUpdates(*app, body));
}

// ---- clicks

void CGamePlayerView::Remember(int row) {
    // Both are kept because a row number can shift when rows come and go, while the user id still
    // names the same person.
    rememberedRow_ = row;
    rememberedUserId_ = static_cast<int>(list_->GetItemData(row));
}

void CGamePlayerView::SetChatInput(const std::string& text) {
    const CGameApp* app = GetApp();
    // The chat pane is known only by its hooks interface, so the cast crosses over to its QObject
    // side; it gives null when there is no pane.
    auto* chat = app ? dynamic_cast<QObject*>(app->GetChatView()) : nullptr;
    // The message carries the address of the text, often a temporary of the caller. Sending
    // delivers it before this returns; a posted message would find the string gone.
    if (chat) platform::SendWindowMessage(*chat, WM_CHAT_SETINPUT, reinterpret_cast<std::uintptr_t>(&text), 0);
}

void CGamePlayerView::PutNameInChat(int row) { SetChatInput(CellText(row, kNameColumn) + ","); }

void CGamePlayerView::ShowUserDetails(int row) {
    CGameApp* app = GetApp();
    // Callers may pass -1 from a failed lookup, and nothing is then posted to the hall.
    if (!app || row < 0) return;
    const GameFrame* frame = app->GetMainFrame();
    app->PostToHall(WM_HALL_USERDETAILS, frame ? frame->GetWindowId() : platform::kNoWindow, list_->GetItemData(row));
}

// ---- the menu

bool CGamePlayerView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) return CGameFormView::eventFilter(watched, event);
    const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    // The keyboard gives no useful mouse position, so (-1, -1) stands for it and OnContextMenu
    // picks the place itself.
    if (menuEvent->reason() == QContextMenuEvent::Keyboard)
        OnContextMenu(QPoint(-1, -1));
    else
        OnContextMenu(menuEvent->globalPos());
    // Returning true stops the event here, so the list and its header do not handle it again.
    return true;
}

void CGamePlayerView::OnContextMenu(QPoint screenPoint) {
    int row = -1;
    QPoint at = screenPoint;
    if (screenPoint == QPoint(-1, -1)) {
        const QList<QTreeWidgetItem*> selected = list_->selectedItems();
        // From the keyboard the menu belongs to the selected row; with none selected there is no
        // user to show it for.
        if (selected.isEmpty()) return;
        QTreeWidgetItem* item = selected.first();
        row = list_->indexOfTopLevelItem(item);
        const QRect rect = list_->visualItemRect(item);
        // Anchors the menu in the middle of the icon area: with 32-pixel icons that is 16 right
        // and 16 down from the row's top left corner, in screen coordinates.
        at = list_->viewport()->mapToGlobal(rect.topLeft() + QPoint(list_->iconSize().width() / 2,
                                                                    list_->iconSize().height() / 2));
    } else {
        if (!list_->rect().contains(list_->mapFromGlobal(screenPoint))) return;  // outside the list
        const QPoint inView = list_->viewport()->mapFromGlobal(screenPoint);
        if (!list_->viewport()->rect().contains(inView)) return;  // the header
        QTreeWidgetItem* item = list_->itemAt(inView);
        if (!item) return;
        row = list_->indexOfTopLevelItem(item);
    }
    // Must come before the menu is built, because BuildContextMenu and the commands read
    // rememberedUserId_.
    Remember(row);
    ShowContextMenu(row, at);
}

std::unique_ptr<COwnerDrawMenu> CGamePlayerView::BuildContextMenu(int row) {
    auto menu = std::make_unique<COwnerDrawMenu>(MenuFontTextWidth());
    const QByteArray bytes = platform::LoadMenuResource(kMenuResource);
    menu->LoadMenu({reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())});
    COwnerDrawMenu* items = menu->GetSubMenu(0);
    const CGameApp* app = GetApp();
    // The menu may come back without a submenu, or as loaded when there is no application, so
    // ShowContextMenu checks the submenu again.
    if (!items || !app) return menu;

    const std::string name = MenuLiteral(app->GetUserDisplayName(rememberedUserId_));
    const SeatRecord* user = app->FindUser(rememberedUserId_);
    const QImage portrait = user ? PortraitOf(*app, user->portraitId, true) : QImage();
    if (!portrait.isNull()) {
        MenuImageList images{kSmallPortrait, kSmallPortrait, {MenuIconOf(portrait)}};
        // Index 0 is the list's single picture; the branch below passes no list and -1 for a plain
        // text entry.
        items->ModifyItemA(name, ID_PLAYER_NAME, &images, 0);
    } else {
        items->ModifyItemA(name, ID_PLAYER_NAME, nullptr, -1);
    }
    if (app->IsSilverRoom()) {
        // In a silver room the silver entry is taken out and put back at the level entry. Its
        // caption here is provisional, as SetItemText below replaces it, so the insertion has to
        // come first.
        items->RemoveItem(ID_PLAYER_SILVER, MF_BYCOMMAND);
        items->InsertItemA(ID_PLAYER_LEVEL, MF_STRING, ID_PLAYER_SILVER, kSilverColumn);
    }
    items->SetItemText(ID_PLAYER_LEVEL, MenuLiteral(FormatText("级别：%s", CellText(row, kLevelColumn).c_str())),
                       MF_BYCOMMAND);
    // The values are read from the row's cells, so the menu agrees with the list. A score cell of
    // 120 gives 积分：120分.
    items->SetItemText(ID_PLAYER_SCORE, FormatText("积分：%s分", CellText(row, kScoreColumn).c_str()), MF_BYCOMMAND);
    items->SetItemText(ID_PLAYER_SILVER, FormatText("银子：%s两", CellText(row, kSilverColumn).c_str()), MF_BYCOMMAND);
    if (!CanCallPlayer(*app, rememberedUserId_))
        items->EnableMenuItem(ID_PLAYER_CALL, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    items->SetDefaultItemId(ID_PLAYER_DETAILS);
    return menu;
}

void CGamePlayerView::ShowContextMenu(int row, QPoint screenPoint) {
    const std::unique_ptr<COwnerDrawMenu> menu = BuildContextMenu(row);
    // The submenu belongs to menu, which therefore has to live until Track has returned.
    COwnerDrawMenu* items = menu->GetSubMenu(0);
    if (!items) return;
    // Runs after the standard entries are filled in and before the view is made, so changes made
    // by the hook show up in the menu.
    OnBuildContextMenu(row, *items);
    OwnerDrawMenuView view(*items, this);
    // TPM_RETURNCMD makes the choice the return value; 0 means nothing was chosen, and no command
    // runs.
    if (const unsigned command = view.Track(screenPoint, TPM_RIGHTBUTTON | TPM_RETURNCMD)) OnMenuCommand(command);
}

void CGamePlayerView::OnMenuCommand(unsigned id) {
    const CGameApp* app = GetApp();
    if (!app) return;
    switch (id) {
    // Takes the name from the application by user id, so it works even if the row has gone while
    // the menu was open.
    case ID_PLAYER_NAME: SetChatInput(app->GetUserName(rememberedUserId_) + ","); break;
    // The row is looked up again by user id, since rows may have moved while the menu was open. If
    // the user has left, the lookup gives -1 and ShowUserDetails does nothing.
    case ID_PLAYER_DETAILS: ShowUserDetails(list_->FindItemByData(static_cast<uint32_t>(rememberedUserId_))); break;
    case ID_PLAYER_CALL: OnCallPlayer(); break;
    default: break;
    }
}

void CGamePlayerView::OnCallPlayer() {
    CGameApp* app = GetApp();
    // Checked again at the moment of the call: the greyed entry reflects only the state when the
    // menu was built.
    if (!app || !MayCallPlayer(*app, rememberedUserId_)) return;
    // Without a client no call goes out, yet the sound and the chat notice still follow.
    if (CGameClient* client = app->GetGameClient()) client->CallPlayer(rememberedUserId_);
    PlaySoundResource(kCallSound);
    const CallPlayerRequest call = MakeCallRecord(*app, rememberedUserId_);
    if (ChatPaneHooks* chat = app->GetChatView()) chat->OnCallPlayer(BytesOf(call));
}

// ---- the card-view requests

void CGamePlayerView::SetCardViewAllowed(int userId, bool allowed) {
    if (allowed)
        cardViewAllowed_.insert(userId);
    else
        cardViewAllowed_.erase(userId);
}

void CGamePlayerView::ShowCardViewRequest(int requesterUserId) {
    PlaySoundResource(kRequestSound);
    auto* toast = new CCardViewRequestDlg(requesterUserId);
    toast->PlaceOver(window()->frameGeometry());
    // The answer is posted: a pane gone by then never hears it.
    const QPointer<CGamePlayerView> self(this);
    // The toast is the connection's context, so the connection lasts as long as the toast and not
    // the pane; the guarded pointer covers a pane destroyed earlier. The posted event belongs to
    // Qt's queue and reaches OnWindowMessage.
    connect(toast, &CCardViewRequestDlg::Answered, toast, [self](int requester, int agree) {
        if (self)
            QCoreApplication::postEvent(self, new platform::WindowMessageEvent(
                                                  WM_CARDVIEW_ANSWER, static_cast<std::uintptr_t>(requester), agree));
    });
    toast->CreateAndShow(CCardViewRequestDlg::kTemplateId, QApplication::activeWindow());
}
