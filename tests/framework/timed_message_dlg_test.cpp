// The countdown boxes: their ticks, keys, sizes and buttons, the modeless box closing the
// main window, and the service the application calls.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "framework/timed_box_dialogs.h"
#include "framework/timed_message_dlg.h"
#include "framework_fixtures.h"
#include "platform/ui/control_id.h"
#include "recording_sounds.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "support/url_recorder.h"

namespace {

using namespace framework_test;

// The box's own answer values under short names, so the tests compare what DoModal returns with
// the constants of the class.
constexpr int IDOK = CCountdownBox::IDOK;
constexpr int IDCANCEL = CCountdownBox::IDCANCEL;

// The main window: it counts the closes asked of it.
class CountingWindow : public QWidget {
public:
    int closes = 0;

protected:
    // The count goes up before the base class takes the event. The base class accepts it, so a
    // closed window also hides, which a later test checks.
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        QWidget::closeEvent(event);
    }
};

// These helpers find a control by its id inside the given box and use it at once. The text comes
// back as a copy, so a value noted before a tick does not change with the label.
QString Countdown(const QWidget& box) { return platform::FindControl<QLabel>(box, CCountdownBox::kCountdown)->text(); }
QPushButton* Ok(const QWidget& box) { return platform::FindControl<QPushButton>(box, CCountdownBox::kOk); }
QPushButton* Cancel(const QWidget& box) { return platform::FindControl<QPushButton>(box, CCountdownBox::kCancel); }
QLabel* Message(const QWidget& box) { return platform::FindControl<QLabel>(box, CCountdownBox::kMessage); }

// Runs the box modally; `during` runs inside its loop, once the box shows.
int RunModal(CTimedMessageDlg& box, const std::function<void()>& during) {
    // The zero timer cannot fire before DoModal starts its event loop, so `during` finds a running
    // box. With the box as context the call is dropped if the box goes first. Each test ends the
    // box itself inside `during`, by a click, a key or a tick.
    QTimer::singleShot(0, &box, during);
    return box.DoModal();
}

// Dismisses the box the way a player does.
void PressOk(const QWidget& box) { QTest::mouseClick(Ok(box), Qt::LeftButton); }

// Both steps are needed, in this order. Qt leaves deferred deletes of the current loop level alone
// in processEvents, so they are sent by hand first; then the remaining posted events run, among
// them the close asked of the main window.
void ProcessDeletesAndPosts() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Member order matters: the application is built on the temporary folder, so the folder comes
// first. Destruction runs backwards, so the window and any box it still owns go before the
// application and the folder.
class TimedMessageDlgTest : public ::testing::Test {
protected:
    TimedMessageDlgTest() {
        LaunchData launch = TestLaunch();
        // The boxes take their title from the launch data; the first test expects this very text.
        launch.windowTitle = "升级 - 新手房";
        app.SetLaunchData(launch);
        mainWindow.setGeometry(100, 100, 640, 480);
        mainWindow.show();
    }

    testing_support::TempDir dir;
    CGameApp app{"vemk", 21286, 3, 1, TestEnvironment(dir.Folder())};
    RecordedSounds sounds;
    CountingWindow mainWindow;
};

// Type 16 leaves Cancel disabled, so the countdown can only end in OK. From 5 the ticks lead to 4,
// 3, 2 and 1, and the fifth tick, finding 1, answers.
TEST_F(TimedMessageDlgTest, AnErrorBoxCountsDownAndPressesOkItself) {
    CTimedMessageDlg box(&mainWindow);
    box.SetMessage("进入游戏失败，请等待本局结果提交。");
    box.SetType(16);
    box.SetSeconds(5);
    std::vector<QString> shown;
    const int answer = RunModal(box, [&] {
        EXPECT_EQ(box.windowTitle().toStdString(), "升级 - 新手房");
        EXPECT_FALSE(Cancel(box)->isEnabled());
        EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(platform::FindControl<QLabel>(box, CCountdownBox::kIcon)->pixmap().isNull());
        testing_support::SaveScreenshot(box, "timed_box_error");
        QTest::keyClick(&box, Qt::Key_Escape);  // no Cancel: Escape does nothing
        EXPECT_TRUE(box.isVisible());
        // The label is read before each tick, so the list starts with the full 5 and ends with 1;
        // a 0 is never shown.
        for (int tick = 0; tick < 5; ++tick) {
            shown.push_back(Countdown(box));
            box.OnTimer(CCountdownBox::kCountdownTimer);
        }
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(shown, (std::vector<QString>{"5", "4", "3", "2", "1"}));
    // The list holds exactly one entry: the sound plays once per box, not once per tick.
    EXPECT_EQ(sounds.played, std::vector<std::string>{"29014.wav"});
}

// With Cancel enabled the countdown ends in Cancel. The first tick leads from 3 to 2, timer 99
// changes nothing, the next leads to 1, and the last one answers.
TEST_F(TimedMessageDlgTest, AQuestionBoxCountsDownToCancel) {
    CTimedMessageDlg box(&mainWindow);
    box.SetMessage("游戏还没有结束，现在退出要扣你分，还要扣你银子。确定退出吗？");
    box.SetType(33);
    box.SetSeconds(3);
    const int answer = RunModal(box, [&] {
        EXPECT_TRUE(Cancel(box)->isEnabled());
        testing_support::SaveScreenshot(box, "timed_box_question");
        box.OnTimer(CCountdownBox::kCountdownTimer);
        box.OnTimer(99);  // another timer: no tick of the countdown
        box.OnTimer(CCountdownBox::kCountdownTimer);
        EXPECT_EQ(Countdown(box), "1");
        box.OnTimer(CCountdownBox::kCountdownTimer);
    });
    EXPECT_EQ(answer, IDCANCEL);
    // The answering tick does not lower the count, so 1 is left and not 0.
    EXPECT_EQ(box.GetSeconds(), 1);
}

// Starting from 0, a single tick must answer at once instead of counting on below zero. The type
// still decides which answer it is.
TEST_F(TimedMessageDlgTest, ACountdownBelowOneActsAtTheFirstTick) {
    for (const int type : {16, 33}) {
        SCOPED_TRACE(type);
        CTimedMessageDlg box(&mainWindow);
        box.SetType(type);
        box.SetSeconds(0);
        EXPECT_EQ(RunModal(box, [&] { box.OnTimer(CCountdownBox::kCountdownTimer); }), type == 33 ? IDCANCEL : IDOK);
    }
}

// A focused push button normally takes Space as its own click, so focus on Cancel is the hard
// case: the box has to turn the key into OK before the button acts on it.
TEST_F(TimedMessageDlgTest, EnterOrSpaceAnywhereAnswersOkEvenOnCancel) {
    struct Case {
        Qt::Key key;
        bool onCancel;  // else on the box itself
    };
    for (const Case& c : {Case{Qt::Key_Space, true}, Case{Qt::Key_Return, true}, Case{Qt::Key_Enter, true},
                          Case{Qt::Key_Space, false}}) {
        SCOPED_TRACE(testing::Message() << c.key << (c.onCancel ? " on Cancel" : " on the box"));
        CTimedMessageDlg box(&mainWindow);
        box.SetType(33);
        EXPECT_EQ(RunModal(box,
                           [&] {
                               // The cast gives both branches the common type QWidget*, which the
                               // conditional operator cannot find by itself for two different
                               // widget classes.
                               QWidget* target = c.onCancel ? static_cast<QWidget*>(Cancel(box)) : &box;
                               target->setFocus();
                               QTest::keyClick(target, c.key);
                           }),
                  IDOK);
    }
    // The counter-check: a mouse click on Cancel does answer Cancel, so the OK answers above come
    // from the keys and not from a dead button.
    CTimedMessageDlg box(&mainWindow);
    box.SetType(33);
    EXPECT_EQ(RunModal(box, [&] { QTest::mouseClick(Cancel(box), Qt::LeftButton); }), IDCANCEL);
}

TEST_F(TimedMessageDlgTest, ALongMessageGrowsTheBoxAndMovesTheButtonsDown) {
    CTimedMessageDlg plain(&mainWindow);
    plain.SetMessage("与服务器连接断开。");
    RunModal(plain, [&] { PressOk(plain); });
    // The short box is the yardstick. Later sizes and positions are compared with it as
    // differences, so no pixel counts that depend on the font are written down.
    const QSize plainSize = plain.size();
    const QRect plainOk = Ok(plain)->geometry(), plainCountdown = platform::FindControl<QLabel>(plain, 1011)->geometry();

    // A server text without line breaks: its wrapped lines count.
    CTimedMessageDlg box(&mainWindow);
    box.SetMessage("系统通知：本房间将于今晚二十三点进行例行维护，维护期间暂停服务，请各位玩家提前结束游戏并妥善"
                   "保管好自己的银子，维护结束后即可正常进入，给您带来的不便敬请谅解。\r\n客服电话请见官网。");
    box.SetType(48);
    box.SetTextColor(platform::Rgb(200, 0, 0));
    RunModal(box, [&] {
        QLabel* message = Message(box);
        // The growth is measured from the box itself; OK, Cancel and the countdown must then all
        // have moved down by this same amount.
        const int extra = box.height() - plainSize.height();
        EXPECT_GT(extra, 0);
        EXPECT_EQ(message->height(), message->heightForWidth(message->width()));  // the whole text shows
        EXPECT_EQ(Ok(box)->geometry(), plainOk.translated(0, extra));
        EXPECT_EQ(Cancel(box)->geometry().top(), plainOk.top() + extra);
        EXPECT_EQ(platform::FindControl<QLabel>(box, 1011)->geometry(), plainCountdown.translated(0, extra));
        EXPECT_EQ(message->palette().color(QPalette::WindowText), QColor(200, 0, 0));
        testing_support::SaveScreenshot(box, "timed_box_long_text");
        PressOk(box);
    });

    // An extra height given by the caller is taken as it is; the text is not measured.
    CTimedMessageDlg preset(&mainWindow);
    preset.SetMessage("断线了！请尽快重入房间续玩。\r\n\r\n您的位置【华东一区_新手房】。");
    preset.SetType(65);
    // Both extras shift OK as well: 30 to the right and 16 down, while the box grows by exactly
    // the same numbers.
    preset.SetExtraHeight(16);
    preset.SetExtraWidth(30);
    RunModal(preset, [&] {
        EXPECT_EQ(preset.size(), plainSize + QSize(30, 16));
        EXPECT_EQ(Ok(preset)->geometry(), plainOk.translated(30, 16));
        testing_support::SaveScreenshot(preset, "timed_box_disconnected");
        PressOk(preset);
    });
}

TEST_F(TimedMessageDlgTest, OkOnlyHidesCancelAndCentresOk) {
    CTimedMessageDlg box(&mainWindow);
    box.SetMessage("已赠送银子500两到游戏中!");
    box.SetType(65);
    box.SetOkOnly(true);
    box.SetFocusOk(true);
    box.SetButtonTexts("好的", "");
    RunModal(box, [&] {
        EXPECT_FALSE(Cancel(box)->isVisible());
        EXPECT_EQ(Cancel(box)->text().toStdString(), "取消");  // an empty text keeps the template's
        EXPECT_EQ(Ok(box)->text().toStdString(), "好的");
        EXPECT_EQ(box.focusWidget(), Ok(box));
        const QRect ok = Ok(box)->geometry();
        // QRect::right() is left + width - 1, hence the extra 1 in the right margin. An odd
        // remainder cannot be split evenly: in a box 301 wide, an 80 wide button at 110 leaves 110
        // and 111, so a difference of 1 is allowed.
        EXPECT_LE(std::abs(ok.left() - (box.width() - ok.right() - 1)), 1);
        testing_support::SaveScreenshot(box, "timed_box_ok_only");
        PressOk(box);
    });
}

TEST_F(TimedMessageDlgTest, DismissingAModelessBoxClosesTheMainWindow) {
    // The box is on the heap because it deletes itself after being dismissed; QPointer turns null
    // at that moment, which the test checks below.
    QPointer<CModelessMessageDlg> box = new CModelessMessageDlg(&mainWindow);
    box->SetMessage("由于您长时间没有开始，系统请您离开游戏！");
    box->SetType(65);
    box->SetSeconds(0);  // ignored: the countdown stays at 10
    box->Create();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(Countdown(*box), "10");
    // This holds because the fixture gave the window a fixed place and showed it before the box
    // was created.
    EXPECT_EQ(box->geometry().center(), mainWindow.geometry().center());
    testing_support::SaveScreenshot(*box, "modeless_box");

    QTest::mouseClick(Cancel(*box), Qt::LeftButton);
    EXPECT_EQ(mainWindow.closes, 0);  // posted: the close sequence runs once the box is gone
    ProcessDeletesAndPosts();
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(mainWindow.closes, 1);
    EXPECT_FALSE(mainWindow.isVisible());
}

TEST_F(TimedMessageDlgTest, AModelessBoxThatCountsDownClosesTheMainWindowToo) {
    auto* box = new CModelessMessageDlg(&mainWindow);
    box->SetType(65);
    // A value of 2 is taken, unlike the 0 above: the first tick leads to 1 and the second answers.
    box->SetSeconds(2);
    box->Create();
    box->OnTimer(CCountdownBox::kCountdownTimer);
    box->OnTimer(CCountdownBox::kCountdownTimer);  // Cancel
    ProcessDeletesAndPosts();
    EXPECT_EQ(mainWindow.closes, 1);
}

TEST_F(TimedMessageDlgTest, ABoxDestroyedWithTheMainWindowClosesNothing) {
    // A window of its own, because it is deleted in mid-test and the fixture's window must live on
    // to count stray closes.
    auto* owner = new CountingWindow;
    owner->show();
    QPointer<CModelessMessageDlg> box = new CModelessMessageDlg(owner);
    box->Create();
    CModelessMessageDlg* parentless = new CModelessMessageDlg(nullptr);  // no main window at all
    parentless->Create();
    // Deleting the owner deletes its child box too. That is no dismissal, so it must not ask any
    // window to close.
    delete owner;
    EXPECT_TRUE(box.isNull());
    QTest::mouseClick(Cancel(*parentless), Qt::LeftButton);
    ProcessDeletesAndPosts();
    EXPECT_EQ(mainWindow.closes, 0);
}

TEST_F(TimedMessageDlgTest, OkOpensTheSignedLinkWhenItIsAWebAddress) {
    // The file scheme is recorded as well, so that a file link which did open would show up in the
    // list and fail the test.
    testing_support::UrlRecorder browser({"http", "https", "file"});
    std::vector<std::string> signedLinks;
    // The signer notes each address it is given before extending it, so the test can tell a signed
    // link from one that was never passed to it.
    const CModelessMessageDlg::LinkSigner signer = [&](const std::string& url, int) {
        signedLinks.push_back(url);
        return url + "?uid=1001&sign=ab12";
    };
    struct Case {
        const char* link;
        int withSign;
        const char* opened;  // nullptr: nothing opens
    };
    for (const Case& c : {Case{"http://score.test/hand/77", 1, "http://score.test/hand/77?uid=1001&sign=ab12"},
                          Case{"https://score.test/x", 0, "https://score.test/x"},
                          Case{"file:///etc/passwd", 0, nullptr}}) {
        SCOPED_TRACE(c.link);
        browser.opened.clear();
        auto* box = new CModelessMessageDlg(&mainWindow);
        box->SetButtonTexts("查看成绩", "退出");
        box->SetLink(c.link, c.withSign);
        box->SetLinkSigner(signer);
        box->Create();
        EXPECT_EQ(Ok(*box)->text().toStdString(), "查看成绩");
        // The raw pointer is good only until the pending deletes run at the end of this round.
        PressOk(*box);
        EXPECT_EQ(browser.opened, c.opened ? QStringList{QString::fromUtf8(c.opened)} : QStringList{});
        ProcessDeletesAndPosts();
    }
    // Only the first case reaches the signer: the other two have a sign value of 0.
    EXPECT_EQ(signedLinks, std::vector<std::string>{"http://score.test/hand/77"});
    // Each box closes the window, even the one whose link was refused.
    EXPECT_EQ(mainWindow.closes, 3);
}

TEST_F(TimedMessageDlgTest, TheServiceRunsTheBoxesOnTheMainWindow) {
    TimedBoxDialogs service(mainWindow, [](const std::string& url, int) { return url + "?signed"; });
    TimedBox question;
    question.text = "本房间最少需携带银子1000两\r\n您只携带了200两\r\n仍少了800两,是否从保险箱划银？";
    question.seconds = 10;
    question.style = 33;
    // The service builds the box itself and blocks until it is answered, so the test reaches it
    // from a timer, as the active modal widget.
    QTimer::singleShot(0, &mainWindow, [this] {
        auto* box = qobject_cast<CTimedMessageDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), &mainWindow);
        box->OnTimer(CCountdownBox::kCountdownTimer);
        PressOk(*box);
    });
    EXPECT_EQ(service.TimedMessageBox(question), IDOK);
    // One tick took 10 to 9 before OK was pressed, and the service wrote that back into the
    // caller's struct.
    EXPECT_EQ(question.seconds, 9);  // the seconds left come back

    testing_support::UrlRecorder browser({"http"});
    TimedBox result;
    result.text = "本局成绩";
    result.seconds = 60;
    result.style = 65;
    result.link = "http://score.test/77";
    result.linkWithSign = 1;
    service.ShowTimedMessage(result);   // no link here
    service.ShowTimedMessage2(result);  // the link
    // Pressing OK only schedules a box for deletion, so the pointers in this list stay valid
    // through the loop.
    const QList<CModelessMessageDlg*> boxes = mainWindow.findChildren<CModelessMessageDlg*>();
    ASSERT_EQ(boxes.size(), 2);
    for (CModelessMessageDlg* box : boxes) {
        EXPECT_TRUE(box->isVisible());
        PressOk(*box);
    }
    EXPECT_EQ(browser.opened, QStringList{"http://score.test/77?signed"});
    // The pending deletes and closes run here, while the service and the recorder still exist.
    ProcessDeletesAndPosts();
}

}  // namespace
