// The stand-in game's main window offscreen, on the skins the build draws: how it looks,
// the skin menu's pick repainting every pane in the new skin, and what the menu's other
// ids do; the framework reaching the side panes.
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QScreen>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "controls/chat_rich_edit.h"
#include "controls/report_list_ctrl.h"
#include "framework/comm_dialog.h"
#include "framework/frame_messages.h"
#include "framework/game_chat_view.h"
#include "framework/game_player_view.h"
#include "framework/skin_menu_items.h"
#include "game/placeholder_pane.h"
#include "game/stand_in_app.h"
#include "game/stand_in_frame.h"
#include "game/stand_in_table_view.h"
#include "platform/core/ini_file.h"
#include "platform/ui/skin_library.h"
#include "platform/ui/skin_menu_button.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "tests/controls/ui_pixels.h"

namespace {

using platform::Rgb;
using testing_support::PixelAt;

// Takes the requests instead of opening anything.
struct RecordingOpener : UrlOpener {
    void OpenLater(std::unique_ptr<UrlOpenRequest> request) override { urls.push_back(request->url); }
    std::vector<std::string> urls;
};

class StandInFrameTest : public ::testing::Test {
protected:
    StandInFrameTest() {
        std::filesystem::create_directory_symlink(WYD_SKINS_DIR, dir.File("skins"));
        testing_support::WriteFile(dir.File("vemk.ini"), "[WEB]\nSiteRoot=http://www.example/\n");
        LaunchData launch;
        launch.userId = 1001;
        launch.table = 5;
        launch.chair = 0;
        launch.windowTitle = "升级 - 练习房";
        app.SetLaunchData(launch);
        app.SetUrlOpener(&opener);
        app.GetSkinManager()->LoadSkin();
        comm = std::make_unique<CGameCommDialog>(app.GetSkinPath());
        frame = std::make_unique<StandInMainFrame>(app, comm.get());
        frame->resize(1024, 768);
        frame->show();
        QCoreApplication::processEvents();
    }
    ~StandInFrameTest() override {
        frame.reset();
        app.GetSkinManager()->UnloadSkin();
    }

    static AppEnvironment Environment(const std::string& folder) {
        AppEnvironment environment;
        environment.programFolder = folder;
        return environment;
    }

    // The middle of the pane in the frame's picture.
    QPoint CentreOf(const QWidget& pane) const { return pane.mapTo(frame.get(), pane.rect().center()); }

    // Clicks the skin button and picks the item with that id once the menu is up.
    void PickFromSkinMenu(unsigned id) {
        auto* button = frame->findChild<platform::SkinMenuButton*>();
        ASSERT_NE(button, nullptr);
        bool picked = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            testing_support::SaveScreenshot(*menu, "frame_skin_menu");
            // Right-aligned at the frame's right edge or the screen's, whichever is nearer,
            // below the button.
            const int frameRight = frame->mapToGlobal(QPoint(frame->width(), 0)).x();
            EXPECT_EQ(menu->geometry().right() + 1,
                      std::min(QGuiApplication::primaryScreen()->geometry().width(), frameRight));
            EXPECT_EQ(menu->geometry().top(), frame->mapToGlobal(QPoint(0, button->geometry().bottom() + 1)).y());
            for (QAction* action : menu->actions())
                if (action->data().toUInt() == id) {
                    picked = true;
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(picked);
        QCoreApplication::processEvents();  // the pick comes as a posted WM_SKIN_CHANGE
    }

    testing_support::TempDir dir;
    StandInGameApp app{Environment(dir.Folder())};
    RecordingOpener opener;
    std::unique_ptr<CGameCommDialog> comm;
    std::unique_ptr<StandInMainFrame> frame;
};

TEST_F(StandInFrameTest, TheFrameHasTheTitleTheIconAndTheSkinsPanes) {
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("升级 - 练习房"));
    EXPECT_EQ(frame->menuWidget(), nullptr);
    EXPECT_FALSE(frame->windowIcon().isNull());
    EXPECT_EQ(frame->TimerPeriod(IDT_HALL_WATCHDOG), 1000);
    const QImage shot = testing_support::SaveScreenshot(*frame, "frame_skin1");
    const StandInTableView& table = frame->TablePane();
    // The game's share of the screen's width (779 of 1024), the pane 1 pixel beyond its cell.
    EXPECT_EQ(table.width(), QGuiApplication::primaryScreen()->geometry().width() * 13 / 18 + 40 + 2);
    EXPECT_NE(PixelAt(shot, CentreOf(table).x(), CentreOf(table).y()), Rgb(0, 0, 0));
    // The side panel's placeholder shows the skin's frame colour beside its name.
    const QPoint panel = frame->SidePanel().mapTo(frame.get(), QPoint(4, 4));
    EXPECT_EQ(PixelAt(shot, panel.x(), panel.y()), Rgb(212, 208, 200));
}

TEST_F(StandInFrameTest, TheFrameworkReachesTheChatPaneAndThePlayerListAndTheyLearnTheGameWasEntered) {
    EXPECT_EQ(frame->GetChatView(), static_cast<ChatPaneHooks*>(&frame->ChatPane()));
    EXPECT_EQ(frame->GetPlayerView(), static_cast<PlayerPaneHooks*>(&frame->PlayerList()));
    EXPECT_EQ(frame->AdvertPane(), nullptr);  // a room without random seats has no advert row
    // Below the side panel (156 high), the player list (200) and the chat pane under it.
    EXPECT_EQ(frame->PlayerList().height(), 200 + 2);
    EXPECT_GT(frame->ChatPane().mapTo(frame.get(), QPoint()).y(), frame->PlayerList().mapTo(frame.get(), QPoint()).y());

    frame->OnMessage(WM_GAME_ENTERED, 0, 0);
    EXPECT_TRUE(frame->ChatPane().Log()->toPlainText().contains(QStringLiteral("您的位置")));
    EXPECT_TRUE(frame->ChatPane().InputBox()->isVisible());
    EXPECT_EQ(frame->PlayerList().List()->columnCount(), 5);
}

TEST_F(StandInFrameTest, AMenuPickRepaintsEveryPaneInTheNewSkin) {
    const QImage before = frame->grab().toImage();
    PickFromSkinMenu(ID_SKIN_FIRST + 1);
    ASSERT_EQ(frame->TimerPeriod(IDT_APPLY_SKIN), platform::TimerMap::kMinimumPeriodMs);
    EXPECT_FALSE(frame->updatesEnabled());  // held while the skin changes, the window keeps its place
    frame->OnTimer(IDT_APPLY_SKIN);
    EXPECT_FALSE(frame->TimerPeriod(IDT_APPLY_SKIN));
    EXPECT_TRUE(frame->updatesEnabled());

    const QImage after = testing_support::SaveScreenshot(*frame, "frame_skin2");
    const std::string skin2 = dir.Folder() + "skins/skin2/skin.ini";
    EXPECT_EQ(app.GetSkinPath(), skin2);  // written to [SKIN] Path
    EXPECT_EQ(platform::IniFile(app.GetIniPath()).GetString("SKIN", "Path"), skin2);
    // The table cloth is skin2's, stretched as before.
    const StandInTableView& table = frame->TablePane();
    const QImage cloth =
        platform::skinppGetBitmapRes("TableCloth").scaled(table.size(), Qt::IgnoreAspectRatio).toImage();
    const QPoint inTable(table.width() / 3, table.height() / 3);
    const QPoint inFrame = table.mapTo(frame.get(), inTable);
    EXPECT_EQ(PixelAt(after, inFrame.x(), inFrame.y()), PixelAt(cloth, inTable.x(), inTable.y()));
    EXPECT_NE(PixelAt(after, inFrame.x(), inFrame.y()), PixelAt(before, inFrame.x(), inFrame.y()));
    const QPoint panel = frame->SidePanel().mapTo(frame.get(), QPoint(4, 4));
    EXPECT_EQ(PixelAt(after, panel.x(), panel.y()), Rgb(220, 200, 196));
    const QPoint operate = frame->OperatePane().mapTo(frame.get(), QPoint(4, 4));
    EXPECT_NE(PixelAt(after, operate.x(), operate.y()), PixelAt(before, operate.x(), operate.y()));
    EXPECT_EQ(frame->TablePane().size(), table.size());  // laid out again at the same size
}

TEST_F(StandInFrameTest, TheCurrentSkinAnUnknownIdAndMoreSkins) {
    const size_t installed = app.GetSkinManager()->GetInstalledSkins().size();
    for (const unsigned id : {ID_SKIN_FIRST, ID_SKIN_FIRST + 7, ID_SKIN_LAST + 1, 0u}) {
        SCOPED_TRACE(id);
        frame->OnMessage(WM_SKIN_CHANGE, id, 0);
        EXPECT_FALSE(frame->TimerPeriod(IDT_APPLY_SKIN));
        EXPECT_TRUE(frame->updatesEnabled());
    }
    EXPECT_EQ(app.GetSkinManager()->GetInstalledSkins().size(), installed);  // no entry added
    EXPECT_TRUE(app.GetSkinManager()->IsCurrentSkin(dir.Folder() + "skins/skin1/skin.ini"));
    frame->OnMessage(WM_SKIN_CHANGE, ID_SKIN_MORE, 0);
    EXPECT_EQ(opener.urls, std::vector<std::string>{"http://www.example/skin/vemk/"});  // without the sign
}

TEST_F(StandInFrameTest, TheCommDialogTakesTheNewSkinWithTheFrame) {
    comm->SetText("正在连接游戏服务器......", 0);
    const QImage before = comm->grab().toImage();
    frame->OnMessage(WM_SKIN_CHANGE, ID_SKIN_FIRST + 1, 0);
    frame->OnTimer(IDT_APPLY_SKIN);
    const QImage after = testing_support::SaveScreenshot(*comm, "frame_comm_dialog_skin2");
    EXPECT_NE(before, after);
    EXPECT_TRUE(comm->HasBackground());
    comm->SetText("", 0);
}

}  // namespace
