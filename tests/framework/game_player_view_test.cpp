// The player list offscreen: its rows as the table fills and empties, rooms that hide
// table numbers, lookers-on, silver rooms, the menu and where it opens, calling a
// player, clicks into the chat input and the card-view request, with screenshots.
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/owner_draw_menu.h"
#include "controls/report_list_ctrl.h"
#include "controls/slide_popup_dlg.h"
#include "framework/card_view_request_dlg.h"
#include "framework/frame_messages.h"
#include "framework/game_player_view.h"
#include "framework/portrait_image_lists.h"
#include "pane_app.h"
#include "platform/ui/screen_scale.h"
#include "recording_sounds.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"

namespace {

using namespace framework_test;

constexpr int kPlayerTemplate = 144;
// The user id is what a row stores as its item data, so the tests find rows by these numbers and
// not by name or position.
constexpr int kMe = 1001, kOther = 2002, kThird = 4004, kLooker = 3003;

// Takes what the player list sends the chat pane.
class ChatPane : public QObject, public ChatPaneHooks {
public:
    // The body is copied byte by byte into a vector of its own, so a test can still read it after
    // the call has returned.
    void OnCallPlayer(Body body) override { calls.emplace_back(body.begin(), body.end()); }
    bool event(QEvent* event) override {
        // Window messages arrive wrapped in a custom Qt event; anything else goes to QObject. A
        // window message counts as handled even when it is not the one recorded here.
        if (event->type() != platform::WindowMessageEvent::EventType()) return QObject::event(event);
        auto* message = static_cast<platform::WindowMessageEvent*>(event);
        // WParam carries the address of a std::string, not its text. Copying it here, while the
        // event is being handled, means the sender's string need not outlive the delivery.
        if (message->Message() == WM_CHAT_SETINPUT) input = *reinterpret_cast<const std::string*>(message->WParam());
        return true;
    }
    std::string input;
    std::vector<std::vector<uint8_t>> calls;
};

// Counts the menus it is asked to show, and the answers of the card-view toast.
class PlayerPane : public CGamePlayerView {
public:
    PlayerPane() : CGamePlayerView(kPlayerTemplate) {}
    // The row is recorded in either case, but the real menu opens only with showMenus set. An open
    // menu holds the caller until it closes, so a test that sets the flag must first arrange for
    // something to close it.
    void ShowContextMenu(int row, QPoint screenPoint) override {
        menus.push_back(row);
        if (showMenus) CGamePlayerView::ShowContextMenu(row, screenPoint);
    }
    // The base is not called: the answer is only recorded, as a pair of requester and permission.
    void OnCardViewAnswer(int requester, int allow) override { answers.push_back({requester, allow}); }
    void ShowUserDetails(int row) override {
        details.push_back(row);
        CGamePlayerView::ShowUserDetails(row);
    }
    std::vector<int> menus;
    std::vector<int> details;
    std::vector<std::pair<int, int>> answers;
    bool showMenus = false;
};

// The level name follows from the score: 320 is above 100 and gives 高手, while 60 and 20 give 新手.
// The text is converted to GBK before it goes into the record's field, and the list is expected to
// show it as UTF-8 again.
SeatRecord Player(int userId, int chair, const std::string& name, int score, int silver, int portrait) {
    SeatRecord seat = MakeSeat(userId, chair, name);
    seat.score = score;
    seat.silver = silver;
    seat.portraitId = portrait;
    seat.tableNo = 5;
    SetFieldText(seat.levelName, platform::Utf8ToGbk(score > 100 ? "高手" : "新手"));
    return seat;
}

// Puts a real pane with its cell inside a shown window, next to a chat pane and a sound recorder
// that only take notes. Tests call EnterRoom first, then drive the pane through its handlers or
// through Qt events, and read the result from the list, the recorders or the client's sent
// requests.
class GamePlayerViewTest : public ::testing::Test {
protected:
    GamePlayerViewTest() {
        frame.chat = &chat;
        frame.players = pane;
        app.RegisterMainWindow(frame);
        app.SetPortraitLists(std::make_unique<PortraitImageLists>());
        std::filesystem::create_directories(app.GetPortraitDir());
        // The pictures must be on disk before EnterRoom loads the portraits. Ids 1, 2 and 4 are
        // those of the three seated players, and the hue of id times 70 gives each its own colour:
        // 70, 140 and 280.
        for (int portrait : {1, 2, 4}) {
            QImage picture(32, 32, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(portrait * 70, 180, 230));
            // The temporary painter ends with this statement, so nothing is painting on the image
            // any more when it is saved.
            QPainter(&picture).drawEllipse(8, 4, 16, 16);
            picture.save(QString::fromStdString(app.GetPortraitDir() + std::to_string(portrait) + "_0.bmp"));
        }
        window.resize(380, 200);
        // The cell is declared after the window and so is destroyed first. It then leaves the
        // window's child list, and the window does not try to delete a member object.
        cell.setParent(&window);
        cell.resize(380, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        pane->OnInitialUpdate();
    }
    // The frame is declared after the app and dies before it, so the app has to let go of it here,
    // while both still exist.
    ~GamePlayerViewTest() override { app.ForgetMainWindow(); }

    // The hall's table: 乙 in chair 0, 丁 in chair 3, me in chair 2, the looker-on 丙 watching me.
    void EnterRoom(int roomFlags = 0, int roomOptions = 0, int lookerOn = 0) {
        LaunchData launch = TestLaunch();
        launch.lookerOn = lookerOn;
        app.SetLaunchData(launch);
        // Launch data is set before this, and portraits and pane follow, so the pane fills its
        // list from a complete table. The players are handed over as chairs 3, 0, 2 on purpose: a
        // list that merely kept this order would fail the test of the chair order.
        LoadTable(app, roomFlags, roomOptions,
                  {Player(kThird, 3, "丁", 20, 500, 4), Player(kOther, 0, "乙", 320, 9000, 2),
                   Player(kMe, 2, "甲", 60, 1500, 1)},
                  {MakeSeat(kLooker, 2, "丙", 1)});
        app.LoadSeatPortraits();
        pane->OnGameEntered();
    }

    // The column is looked up by its title, because its position changes with the room: silver
    // moves to second place in a silver room.
    std::vector<std::string> Column(const char* title) const {
        std::vector<std::string> cells;
        const int column = List().FindColumn(title);
        for (int row = 0; row < List().GetItemCount(); ++row) cells.push_back(List().GetItemText(row, column).toStdString());
        return cells;
    }
    CReportListCtrl& List() const { return *pane->List(); }
    // The item's rectangle is in viewport coordinates, while OnContextMenu expects a screen point,
    // hence the mapping.
    QPoint RowPoint(int row) const {
        return List().viewport()->mapToGlobal(List().visualItemRect(List().topLevelItem(row)).center());
    }
    // The texts of the row's menu, in order ("-" for a separator, "(off)" for a disabled item).
    std::vector<std::string> MenuTexts(int row) {
        pane->OnContextMenu(RowPoint(row));  // remembers the row
        // The menu must stay owned here until the texts are copied, since items refers to a
        // submenu inside it. The entries are in submenu 0, not in the outer menu.
        const std::unique_ptr<COwnerDrawMenu> menu = pane->BuildContextMenu(row);
        const COwnerDrawMenu& items = *menu->GetSubMenu(0);
        std::vector<std::string> texts;
        for (int i = 0; i < items.GetMenuItemCount(); ++i) {
            const unsigned state = items.GetMenuState(static_cast<unsigned>(i), MF_BYPOSITION);
            texts.push_back(state & MF_SEPARATOR ? "-" : items.GetItemRecord(i)->GetText() +
                                                            (state & MF_GRAYED ? "(off)" : ""));
        }
        return texts;
    }

    testing_support::TempDir dir;
    PaneApp app{dir.Folder()};
    PaneFrame frame;
    ChatPane chat;
    RecordedSounds sounds;
    QWidget window;
    PlayerPane* pane = new PlayerPane;
    CPaneCell cell{*pane};
};

TEST_F(GamePlayerViewTest, PlayersAreListedByChairWithMyRowBoldAndLookersOnLast) {
    EnterRoom();
    // Chairs 0, 2 and 3 come in order. 丙 watches chair 2 but still stands below 丁 in chair 3,
    // because lookers-on follow all the players.
    EXPECT_EQ(Column("用户名"), (std::vector<std::string>{"乙", "甲", "丁", "丙"}));
    EXPECT_EQ(Column("级别"), (std::vector<std::string>{"高手", "新手", "新手", ""}));
    EXPECT_EQ(Column("积分"), (std::vector<std::string>{"320", "60", "20", "0"}));
    EXPECT_EQ(Column("旁观对象"), (std::vector<std::string>{"", "", "", "甲"}));
    EXPECT_TRUE(List().topLevelItem(1)->font(0).bold());
    EXPECT_FALSE(List().topLevelItem(0)->font(0).bold());
    EXPECT_FALSE(List().topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(List().topLevelItem(3)->icon(0).isNull());  // a looker-on has no portrait
    EXPECT_EQ(List().GetItemData(3), static_cast<uint32_t>(kLooker));
    testing_support::SaveScreenshot(window, "player_list");

    // A new player in chair 1 goes between chairs 0 and 2.
    app.Seat(1) = Player(5005, 1, "戊", 0, 0, 9);
    pane->AddOrUpdateUser(app.Seat(1));
    EXPECT_EQ(Column("用户名"), (std::vector<std::string>{"乙", "戊", "甲", "丁", "丙"}));
    // The row goes although the seat record in the app is still filled: the call itself removes
    // it, not a fresh look at the table.
    pane->OnPlayerLeftTable(app.Seat(1));
    EXPECT_EQ(Column("用户名"), (std::vector<std::string>{"乙", "甲", "丁", "丙"}));
}

TEST_F(GamePlayerViewTest, ARoomThatHidesTableNumbersShowsAPlayerOnlyTheirOwnRow) {
    EnterRoom(ROOM_FLAG_HIDE_TABLE_NUMBERS);
    EXPECT_EQ(Column("用户名"), (std::vector<std::string>{"甲"}));
    // The pane is entered a second time without being rebuilt. Exactly four rows, three players
    // and one looker-on, also shows that the own row from the first entry was not kept beside the
    // new one.
    EnterRoom(ROOM_FLAG_HIDE_TABLE_NUMBERS, 0, 1);  // a looker-on sees the table
    EXPECT_EQ(Column("用户名").size(), 4u);
}

TEST_F(GamePlayerViewTest, AUserWithoutANameNeverGetsARow) {
    EnterRoom();
    // The seat has a valid id and chair, so the empty name is the only thing that can keep the row
    // out.
    app.Seat(1) = Player(5005, 1, "", 0, 0, 0);
    pane->AddOrUpdateUser(app.Seat(1));
    EXPECT_EQ(List().FindItemByData(5005), -1);
}

TEST_F(GamePlayerViewTest, ASilverRoomPutsSilverSecondInTheColumnsAndInTheMenu) {
    EnterRoom(0, ROOM_OPTION_SILVER);
    QStringList titles;
    for (int column = 0; column < List().columnCount(); ++column) titles << List().headerItem()->text(column);
    EXPECT_EQ(titles, (QStringList{"用户名", "银子", "级别", "积分", "旁观对象"}));
    // The value items follow the column order: silver comes before level and score here, and after
    // them in an ordinary room.
    EXPECT_EQ(MenuTexts(0), (std::vector<std::string>{"乙", "-", "详细信息", "-", "银子：9000两", "级别：高手",
                                                      "积分：320分", "-", "允许看牌", "-", "呼叫玩家"}));
}

TEST_F(GamePlayerViewTest, TheMenuShowsTheUsersValuesAndOffersTheCallOnlyOnAnotherPlayer) {
    EnterRoom();
    EXPECT_EQ(MenuTexts(0), (std::vector<std::string>{"乙", "-", "详细信息", "-", "级别：高手", "积分：320分",
                                                      "银子：9000两", "-", "允许看牌", "-", "呼叫玩家"}));
    EXPECT_EQ(MenuTexts(1).back(), "呼叫玩家(off)");  // myself
    EXPECT_EQ(MenuTexts(3).back(), "呼叫玩家(off)");  // a looker-on
    // The default item is the details entry, although the name stands first in the menu.
    EXPECT_EQ(pane->BuildContextMenu(0)->GetSubMenu(0)->GetDefaultItemId(), ID_PLAYER_DETAILS);
    EnterRoom(0, 0, 1);  // I watch
    EXPECT_EQ(MenuTexts(0).back(), "呼叫玩家(off)");
}

TEST_F(GamePlayerViewTest, TheMenuOpensOnARowByMouseOrKeyButNotOnTheHeaderOrEmptySpace) {
    EnterRoom();
    pane->OnContextMenu(List().header()->mapToGlobal(QPoint(20, 5)));
    // Four rows do not fill the list, so a point three pixels above the viewport's bottom edge
    // lies below the last of them.
    pane->OnContextMenu(List().viewport()->mapToGlobal(QPoint(20, List().viewport()->height() - 3)));
    EXPECT_TRUE(pane->menus.empty());

    // A right click on the header goes nowhere either.
    QContextMenuEvent onHeader(QContextMenuEvent::Mouse, QPoint(20, 5), List().header()->mapToGlobal(QPoint(20, 5)));
    // The calls above went straight to the handler; this one takes Qt's route, so it also covers
    // how the list and its header pass the event on.
    QCoreApplication::sendEvent(List().header(), &onHeader);
    EXPECT_TRUE(pane->menus.empty());

    const QPoint onRow = List().viewport()->mapFromGlobal(RowPoint(2));
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, onRow, RowPoint(2));
    QCoreApplication::sendEvent(List().viewport(), &mouse);
    EXPECT_EQ(pane->menus, (std::vector<int>{2}));
    EXPECT_EQ(pane->GetRememberedUserId(), kThird);

    // The menu key takes the selected row; without one nothing opens.
    List().clearSelection();
    // The point (-1, -1) stands for a menu opened by key, as in the Windows context menu message.
    // The selection has just been cleared, so this must add nothing to menus.
    pane->OnContextMenu(QPoint(-1, -1));
    List().topLevelItem(0)->setSelected(true);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), List().mapToGlobal(QPoint(0, 0)));
    QCoreApplication::sendEvent(&List(), &key);
    // The second entry is 0, the selected row, though the key event carries the list's corner as
    // its position. Only one entry was added, so the earlier key call without a selection opened
    // nothing.
    EXPECT_EQ(pane->menus, (std::vector<int>{2, 0}));
    EXPECT_EQ(pane->GetRememberedUserId(), kOther);
}

TEST_F(GamePlayerViewTest, TheOpenMenuAndItsCommands) {
    EnterRoom();
    pane->showMenus = true;
    bool shown = false;
    // The timer has to be queued before the menu opens, because OnContextMenu does not return
    // until the menu closes. It fires inside the menu's own event loop. A failed assertion leaves
    // only the lambda, which is why shown is checked again afterwards.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        shown = true;
        testing_support::SaveScreenshot(*menu, "player_list_menu");
        for (QAction* action : menu->actions())
            if (action->data().toUInt() == ID_PLAYER_NAME) menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    pane->OnContextMenu(RowPoint(0));
    EXPECT_TRUE(shown);
    EXPECT_EQ(chat.input, "乙,");  // the name item puts the name into the chat input

    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, List().viewport()->mapFromGlobal(RowPoint(2)));
    EXPECT_EQ(chat.input, "丁,");  // a click on a row does too

    // A double click (its first click, then the second) shows the row's user (the hall's
    // details; no hall here).
    const QPoint first = List().viewport()->mapFromGlobal(RowPoint(0));
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, first);
    // One entry for all the clicks on that row: a single click fills the chat input, and only the
    // double click asks for details.
    EXPECT_EQ(pane->details, (std::vector<int>{0}));
    EXPECT_EQ(pane->GetRememberedUserId(), kOther);
}

TEST_F(GamePlayerViewTest, CallingAPlayerSendsTheRequestPlaysItsSoundAndWritesTheCall) {
    EnterRoom();
    // The command carries no row. It acts on the user remembered by this call, so the order of the
    // two matters.
    pane->OnContextMenu(RowPoint(0));
    pane->OnMenuCommand(ID_PLAYER_CALL);
    ASSERT_EQ(SentOf(app.client, REQ_CALL_PLAYER).size(), 1u);
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"29013.wav"}));
    ASSERT_EQ(chat.calls.size(), 1u);
    // Forty bytes are ten 32-bit integers, compared one by one below. My id, the 5 that Player()
    // sets as table number, my chair 2 and the called user's id stand at indexes 0, 2, 3 and 4.
    ASSERT_EQ(chat.calls[0].size(), 40u);
    const int32_t* call = reinterpret_cast<const int32_t*>(chat.calls[0].data());
    EXPECT_EQ(std::vector<int32_t>(call, call + 10), (std::vector<int32_t>{kMe, 300, 5, 2, kOther, 0, 0, 0, 0, 0}));

    // A room that hides table numbers calls nobody.
    EnterRoom(ROOM_FLAG_HIDE_TABLE_NUMBERS, 0, 1);
    // Entering as a looker-on keeps 乙 in row 0; a player would see only their own row there.
    pane->OnContextMenu(RowPoint(0));
    pane->OnMenuCommand(ID_PLAYER_CALL);
    // The client keeps its requests across both entries, so a count of 1 is the first call alone.
    EXPECT_EQ(SentOf(app.client, REQ_CALL_PLAYER).size(), 1u);
}

TEST_F(GamePlayerViewTest, ALookerOnWhoLeftLosesTheRowTheRecordAndThePermission) {
    EnterRoom();
    pane->SetCardViewAllowed(kLooker, true);
    EXPECT_EQ(pane->IsCardViewAllowed(kLooker), 1);
    // The record handed over is the app's own slot, and by the time the call returns it is all
    // zeros. A caller that still needs the user id must take it beforehand.
    pane->OnLookerLeft(app.LookerOn(0));
    EXPECT_EQ(List().FindItemByData(kLooker), -1);
    EXPECT_EQ(pane->IsCardViewAllowed(kLooker), 0);
    const SeatRecord empty{};
    EXPECT_EQ(std::memcmp(&app.LookerOn(0), &empty, sizeof empty), 0);
}

TEST_F(GamePlayerViewTest, NotificationsRefreshTheCellsOfTheNamedUsersRow) {
    EnterRoom();
    // The message is filled by byte offset: the user id at 0 and the new amount at 16. Only the
    // row of user 4004 changes, from 500 to 777.
    std::vector<uint8_t> silver(28, 0);
    PutInt(silver, 0, kThird);
    PutInt(silver, 4, 3);
    PutInt(silver, 16, 777);
    pane->OnSilverChanged(silver);
    EXPECT_EQ(Column("银子"), (std::vector<std::string>{"9000", "1500", "777", "0"}));

    // The hand's result finds chair 3's row by its user, though chair 1 is empty.
    HandResultRecord result{};
    result.chairCount = 4;
    for (int chair = 0; chair < 4; ++chair) result.scoreBefore[chair] = 100 * chair, result.scoreRow[chair] = 5;
    pane->OnRoundResult(result);
    // The shown score is scoreBefore plus scoreRow of the user's chair: 0 + 5, 200 + 5 and 300 +
    // 5. Chair 1 would give 105, which must not appear, and the looker-on keeps 0.
    EXPECT_EQ(Column("积分"), (std::vector<std::string>{"5", "205", "305", "0"}));
}

TEST_F(GamePlayerViewTest, TheCardViewRequestRisesAndItsAnswerComesBackPosted) {
    // A fixed work area and 96 dpi make the toast's place and size independent of the machine that
    // runs the test.
    CSlidePopupDlg::SetWorkAreaSource([] { return QRect(0, 0, 1024, 738); });
    platform::SetScreenDpiSource([] { return platform::ScreenDpi{96, 96}; });
    EnterRoom();
    pane->ShowCardViewRequest(kLooker);
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"29015.wav"}));
    // A QPointer turns null when its widget is deleted, so the clean-up at the end is harmless
    // even if a toast has already gone.
    QPointer<CCardViewRequestDlg> toast;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<CCardViewRequestDlg*>(widget)) toast = found;
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->GetRequesterUserId(), kLooker);
    while (toast->Motion().Showing() && toast->Motion().VisibleHeight() < 75) toast->OnTimer(IDT_POPUP_SLIDE);
    testing_support::SaveScreenshot(*toast, "player_list_card_view_toast");
    toast->OnAgree();
    EXPECT_TRUE(pane->answers.empty());  // posted
    // Only the pane's own posted events are delivered here; the answer reaches it now and not
    // inside OnAgree.
    QCoreApplication::sendPostedEvents(pane);
    EXPECT_EQ(pane->answers, (std::vector<std::pair<int, int>>{{kLooker, 1}}));

    // An answer to a pane that is gone goes nowhere.
    pane->ShowCardViewRequest(kLooker);
    QPointer<CCardViewRequestDlg> second;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<CCardViewRequestDlg*>(widget); found && found != toast) second = found;
    ASSERT_TRUE(second);
    // The frame's pointer is cleared before the pane is deleted, so nothing can reach the pane
    // through the frame afterwards.
    frame.players = nullptr;
    delete pane;
    // The toast outlives the pane it was raised for. Its answer must find no receiver, both now
    // and when the queue is emptied.
    second->OnRefuse();
    QCoreApplication::sendPostedEvents();
    delete toast.data();
    delete second.data();
    // The source is static and outlasts this test, so the fixed rectangle is replaced by an empty
    // one for the tests that follow.
    CSlidePopupDlg::SetWorkAreaSource([] { return QRect(); });
}

}  // namespace
