/*
 * Drives the real popup skin menu and the skin icon loader against skins on disk. The fixture
 * writes two skin folders and loads them, then TrackWith opens the menu and plays a mouse click or
 * key press into it while the blocking TrackSkinMenu call waits. The pick comes back as that
 * call's return value, with 0 for a dismissed menu.
 */
#include "framework/skin_manager.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "platform/core/codepage.h"
#include "support/program_folder.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"

namespace {

using testing_support::TempDir;

using FolderPaths = testing_support::FolderProgramPaths;
using RecordingLoader = testing_support::RecordingSkinLoader;

class SkinMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& [folder, name] : {std::pair{"skin1", "经典绿"}, std::pair{"skin2", "R&B"}}) {
            std::filesystem::create_directories(dir.File(std::string("skins/") + folder));
            // The names are UTF-8 here but go into skin.ini as GBK, and the folders must exist
            // before LoadSkin looks for them.
            testing_support::WriteFile(dir.File(std::string("skins/") + folder + "/skin.ini"),
                                       platform::Utf8ToGbk(std::string("[SKIN]\r\nName=") + name + "\r\n"));
        }
        skins.LoadSkin();
    }

    // Runs `act` on the menu once it is up, while TrackSkinMenu waits for the pick.
    unsigned TrackWith(int x, int y, const std::function<void(QMenu&)>& act) {
        // TrackSkinMenu blocks, so the action is queued first and runs from the menu's own event
        // loop. The captured references stay valid because this frame is still waiting. An action
        // has to close the menu, or the wait goes on.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            act(*menu);
        });
        return skins.TrackSkinMenu(x, y, &owner);
    }

    // Null when no entry carries the id. A separator is passed over because an action without data
    // also reads as 0.
    static QAction* ActionWithId(QMenu& menu, unsigned id) {
        for (QAction* action : menu.actions())
            if (action->data().toUInt() == id && !action->isSeparator()) return action;
        return nullptr;
    }

    // Declaration order matters: paths needs dir's folder, and skins is built from paths and
    // loader.
    TempDir dir;
    FolderPaths paths{dir.Folder()};
    RecordingLoader loader;
    CSkinManager skins{paths, loader};
    QWidget owner;
};

TEST_F(SkinMenuTest, OpensRightAlignedAndAnswersThePickedSkin) {
    const unsigned picked = TrackWith(600, 100, [](QMenu& menu) {
        testing_support::SaveScreenshot(menu, "skin_menu");
        // QRect::right() is the last pixel inside, so a 150 wide menu covers 450 to 599 and its
        // edge is 600.
        EXPECT_EQ(menu.geometry().right() + 1, 600);
        EXPECT_EQ(menu.geometry().top(), 100);
        const QList<QAction*> actions = menu.actions();
        ASSERT_EQ(actions.size(), 4);
        EXPECT_TRUE(actions[0]->isChecked());   // skin1 is the current skin
        EXPECT_FALSE(actions[1]->isChecked());
        EXPECT_TRUE(actions[2]->isSeparator());
        EXPECT_EQ(actions[3]->text(), QStringLiteral("更多皮肤..."));
        // "R&B" shows its '&': no letter of it becomes a shortcut.
        EXPECT_TRUE(QKeySequence::mnemonic(actions[1]->text()).isEmpty());
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(ActionWithId(menu, 20002)).center());
    });
    EXPECT_EQ(picked, 20002u);
}

TEST_F(SkinMenuTest, MoreSkinsAndDismissing) {
    // 20000 is the entry for more skins; Escape picks nothing and gives 0.
    EXPECT_EQ(TrackWith(400, 50, [](QMenu& menu) {
                  QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(ActionWithId(menu, 20000)).center());
              }),
              20000u);
    EXPECT_EQ(TrackWith(400, 50, [](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); }), 0u);
}

TEST(SkinIcon, ComesFromTheSkinsFolder) {
    FolderPaths paths("/nowhere/");
    RecordingLoader loader;
    const CSkinManager skins(paths, loader);
    EXPECT_FALSE(skins.LoadSkinIcon(WYD_SKINS_DIR "/skin1/skin.ini").isNull());
    EXPECT_FALSE(skins.LoadSkinIcon(WYD_SKINS_DIR "/skin2/skin.ini").isNull());
    EXPECT_TRUE(skins.LoadSkinIcon("/nowhere/skins/none/skin.ini").isNull());
}

}  // namespace
