// The card-view request toast: where it rises, what it shows, its one answer.
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/link_label.h"
#include "framework/card_view_request_dlg.h"
#include "framework/machine_identity.h"
#include "framework_fixtures.h"
#include "platform/core/ini_file.h"
#include "platform/ui/control_id.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen_scale.h"
#include "recording_sounds.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"

namespace {

using namespace framework_test;

constexpr int kLooker = 3003;      // has a portrait file
constexpr int kNoPortrait = 4004;  // has none
const QRect kWorkArea(0, 0, 1024, 738);
const QRect kMainWindow(100, 50, 800, 600);  // right edge 900, bottom 650

// The constructor fixes what a toast's place and content depend on: the work area, the screen
// resolution, the hall's folder, two lookers-on and one portrait file. Rise then steps the slide
// by hand, so no test waits for a real timer.
class CardViewRequestDlgTest : public ::testing::Test {
protected:
    CardViewRequestDlgTest() {
        CSlidePopupDlg::SetWorkAreaSource([] { return kWorkArea; });
        // The geometry test compares pixels, so the resolution must not come from the machine's
        // own screen.
        platform::SetScreenDpiSource([] { return platform::ScreenDpi{96, 96}; });
        platform::IniFile(GetPlatformIniPath(dir.Folder())).WriteString("SYSTEM", "ExePath", dir.Folder() + "hall/GameHall");
        app.SetLaunchData(TestLaunch());
        app.LookerOn(0) = MakeSeat(kLooker, 2, "旁观的小王", 1);
        // The id picks the file: 7 matches the 7_0.bmp saved below, while the other looker's 8 has
        // no file and so leads to the fallback picture.
        app.LookerOn(0).portraitId = 7;
        app.LookerOn(1) = MakeSeat(kNoPortrait, 2, "无头像", 1);
        app.LookerOn(1).portraitId = 8;
        std::filesystem::create_directories(app.GetPortraitDir());
        QImage portrait(32, 32, QImage::Format_RGB32);
        // One flat colour, so a single pixel is enough to recognise this portrait.
        portrait.fill(qRgb(200, 40, 40));
        portrait.save(QString::fromStdString(app.GetPortraitDir() + "7_0.bmp"));
    }
    // Runs before the members go, so the toasts are deleted while app and sounds still exist. A
    // QPointer is null once its toast has been deleted elsewhere, and deleting null does nothing.
    ~CardViewRequestDlgTest() override {
        for (const QPointer<CCardViewRequestDlg>& toast : toasts) delete toast.data();
        // The source is static and would outlive this fixture; later tests get an empty rectangle
        // instead of this work area.
        CSlidePopupDlg::SetWorkAreaSource([] { return QRect(); });
    }

    // A toast for the user, placed over the main window, shown and risen all the way.
    CCardViewRequestDlg& Rise(int userId) {
        auto* toast = new CCardViewRequestDlg(userId);
        toasts.emplace_back(toast);
        toast->PlaceOver(kMainWindow);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
        // return a reference.
        EXPECT_TRUE(toast->CreateAndShow(CCardViewRequestDlg::kTemplateId, nullptr));
        while (toast->Motion().Showing() && toast->Motion().VisibleHeight() < 75) toast->OnTimer(IDT_POPUP_SLIDE);
        toast->OnTimer(IDT_POPUP_SLIDE);  // the top: the stay begins
        return *toast;
    }

    // Declared before app, whose initialiser already uses this folder.
    testing_support::TempDir dir;
    CGameApp app{"vemk", 21286, 3, 1, TestEnvironment(dir.Folder())};
    RecordedSounds sounds;
    std::vector<QPointer<CCardViewRequestDlg>> toasts;
};

QImage PortraitOf(const CCardViewRequestDlg& toast) {
    return platform::FindControl<QLabel>(toast, CCardViewRequestDlg::kPortrait)->pixmap().toImage();
}

TEST_F(CardViewRequestDlgTest, RisesInsideTheMainWindowsCornerWithTheLookersPortraitAndName) {
    // In numbers: left 900 - 10 - 160 = 730, foot 650 - 10 = 640, top 640 - 75 = 565.
    CCardViewRequestDlg& toast = Rise(kLooker);
    // 160 x 80, the right edge 10 inside the main window's, the foot 10 above its bottom;
    // a popup rises to the largest step of 5 below its height.
    EXPECT_EQ(toast.geometry(), QRect(730, 640 - 75, 160, 75));
    EXPECT_EQ(platform::FindControl<QLabel>(toast, CCardViewRequestDlg::kName)->text().toStdString(), "旁观的小王");
    EXPECT_EQ(PortraitOf(toast).pixel(16, 16), qRgb(200, 40, 40));
    auto* agree = platform::FindControl<CLinkLabel>(toast, CCardViewRequestDlg::kAgree);
    EXPECT_EQ(agree->TextColour(), QColor(0, 0, 0));
    EXPECT_EQ(agree->cursor().shape(), Qt::PointingHandCursor);
    // The name is a CLinkLabel too, but must not look clickable: white text and no hand cursor.
    auto* name = platform::FindControl<CLinkLabel>(toast, CCardViewRequestDlg::kName);
    EXPECT_EQ(name->TextColour(), QColor(255, 255, 255));
    EXPECT_NE(name->cursor().shape(), Qt::PointingHandCursor);
    testing_support::SaveScreenshot(toast, "card_view_toast");
}

TEST_F(CardViewRequestDlgTest, ALookerWithoutAPortraitFileShowsTheFallbackPicture) {
    const QImage fallback = platform::LoadBitmapResource(CCardViewRequestDlg::kFallbackPortrait).toImage();
    // Two null images compare equal, so without this check a missing resource could let the
    // comparison below pass.
    ASSERT_FALSE(fallback.isNull());
    CCardViewRequestDlg& toast = Rise(kNoPortrait);
    EXPECT_EQ(PortraitOf(toast), fallback);
    testing_support::SaveScreenshot(toast, "card_view_toast_fallback");
}

TEST_F(CardViewRequestDlgTest, AToastAnswersOnceAndSinks) {
    for (const int agree : {1, 0}) {
        SCOPED_TRACE(agree);
        // Cleared before the toast rises, so the single sound expected below covers the rise and
        // both clicks of this round.
        sounds.played.clear();
        CCardViewRequestDlg& toast = Rise(kLooker);
        std::vector<std::pair<int, int>> answers;
        QObject::connect(&toast, &CCardViewRequestDlg::Answered,
                         [&](int userId, int allowed) { answers.emplace_back(userId, allowed); });
        // The second click is the opposite choice. With agree = 1 it is a refusal, and the list
        // must still hold only {3003, 1}.
        const int first = agree ? CCardViewRequestDlg::kAgree : CCardViewRequestDlg::kRefuse;
        const int second = agree ? CCardViewRequestDlg::kRefuse : CCardViewRequestDlg::kAgree;
        QTest::mouseClick(platform::FindControl<QWidget>(toast, first), Qt::LeftButton);
        QTest::mouseClick(platform::FindControl<QWidget>(toast, second), Qt::LeftButton);  // while it sinks
        EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{kLooker, agree}}));
        EXPECT_FALSE(toast.Motion().Showing());
        EXPECT_EQ(sounds.played, std::vector<std::string>{"29010.wav"});
    }
}

TEST_F(CardViewRequestDlgTest, AnOwnerThatIsGoneHearsNothing) {
    CCardViewRequestDlg& toast = Rise(kLooker);
    int heard = 0;
    auto* owner = new QObject;
    // With owner as the context object, Qt drops the connection when owner is deleted.
    QObject::connect(&toast, &CCardViewRequestDlg::Answered, owner, [&] { ++heard; }, Qt::QueuedConnection);
    delete owner;
    toast.OnAgree();
    // A queued call would run only here; without this the count would be 0 even if one were
    // pending.
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, 0);
}

}  // namespace
