/*
 * Walks the popup dialog through its life: built, rising, staying, sinking and deleted. Most tests
 * call OnTimer with the timer's id instead of waiting for the clock, so each step can be checked
 * exactly. A fixed work area makes the positions predictable. Popups delete themselves through
 * deferred deletion, which the tests must trigger before they look at what is left. The count of
 * open popups is shared by the whole class, so it is compared with a value read earlier.
 */
#include "controls/slide_popup_dlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "tests/controls/ui_pixels.h"

namespace {

using platform::Rgb;
using testing_support::PixelAt;

const QRect kWorkArea(0, 0, 1024, 738);

// A notice with one label, counting the hook that runs for every popup.
class NoticePopup : public CSlidePopupDlg {
public:
    // Passing false makes the template step fail, and with it CreateAndShow.
    explicit NoticePopup(bool buildable = true) : buildable_(buildable) {}
    int fullyShown = 0;

protected:
    bool CreateFromTemplate(unsigned) override {
        auto* text = new QLabel(QString::fromUtf8("请求\n看牌"), this);
        text->setGeometry(10, 10, 100, 40);
        return buildable_;
    }
    void OnFullyShown() override { ++fullyShown; }

private:
    bool buildable_;
};

class SlidePopupDlgTest : public testing::Test {
protected:
    // The source is static, so every popup of a test is placed in the same area whatever the real
    // screen is.
    void SetUp() override { CSlidePopupDlg::SetWorkAreaSource([] { return kWorkArea; }); }
    // Clears away popups that a test closed in its last lines, so that they do not linger into the
    // next test.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Deferred deletions normally wait for a running event loop, and processEvents() does not carry
// them out here. Sending them by hand makes the popup go at a known point.
void DeleteLaterNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST_F(SlidePopupDlgTest, RisesTickByTickStaysThenSinksAndGoes) {
    const int open = CSlidePopupDlg::OpenPopups();
    // A QPointer turns null when its object is deleted, which is how the end of the popup is seen.
    QPointer<NoticePopup> popup = new NoticePopup;
    popup->SetTopColor(Rgb(0, 128, 128));
    popup->SetBottomColor(Rgb(255, 255, 255));
    ASSERT_TRUE(popup->CreateAndShow(148, nullptr));
    EXPECT_EQ(CSlidePopupDlg::OpenPopups(), open + 1);
    EXPECT_FALSE(popup->isVisible());  // no height before the first tick

    // The bottom stays at 738 while the top climbs: tick 1 gives y = 733 and height 5, tick 23
    // gives y = 623 and height 115.
    for (int tick = 1; tick <= 23; ++tick) {
        popup->OnTimer(IDT_POPUP_SLIDE);
        ASSERT_EQ(popup->geometry(), QRect(774, 738 - 5 * tick, 240, 5 * tick)) << tick;
        ASSERT_TRUE(popup->isVisible());
        // 12 ticks show 60 pixels. Row 5 still has the pure top colour because the gradient is
        // spread over the full height, not over the visible part.
        if (tick == 12) {
            const QImage half = testing_support::SaveScreenshot(*popup, "popup_half_up");
            EXPECT_EQ(PixelAt(half, 120, 5), Rgb(0, 128, 128));  // the upper half of the full height
        }
    }
    popup->OnTimer(IDT_POPUP_SLIDE);  // the top is reached: no move, the stay begins
    EXPECT_EQ(popup->geometry(), QRect(774, 623, 240, 115));
    EXPECT_EQ(popup->fullyShown, 1);
    const QImage full = testing_support::SaveScreenshot(*popup, "popup_fully_up");
    EXPECT_EQ(PixelAt(full, 120, 5), Rgb(0, 128, 128));
    EXPECT_EQ(PixelAt(full, 120, 56), Rgb(0, 128, 128));  // rows 0..56 are the top colour
    EXPECT_GT(platform::RedOf(PixelAt(full, 120, 114)), 230);  // towards white at the bottom

    popup->OnTimer(IDT_POPUP_STAY);
    EXPECT_FALSE(popup->Motion().Showing());
    // 22 ticks take 110 of the 115 pixels away. The next would leave no height, so it ends the
    // popup instead of moving it.
    for (int tick = 1; tick <= 22; ++tick) popup->OnTimer(IDT_POPUP_SLIDE);
    EXPECT_EQ(popup->geometry().height(), 5);
    popup->OnTimer(IDT_POPUP_SLIDE);
    EXPECT_EQ(popup->geometry().height(), 5);  // no last move: the window goes
    DeleteLaterNow();
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(CSlidePopupDlg::OpenPopups(), open);
}

TEST_F(SlidePopupDlgTest, OwnersPlaceAndSizeTheirPopups) {
    QPointer<NoticePopup> first = new NoticePopup;
    ASSERT_TRUE(first->CreateAndShow(288, nullptr));
    // Read while the first popup is open, so the count already includes it when the second is
    // placed.
    const int open = CSlidePopupDlg::OpenPopups();
    NoticePopup* second = new NoticePopup;  // 10 pixels further left for each open one
    second->SetSize(200, 105);
    second->RaiseBottom(40);
    ASSERT_TRUE(second->CreateAndShow(288, nullptr));
    second->OnTimer(IDT_POPUP_SLIDE);
    // The left edge is still reckoned from the default width, 240 + 10 from the right, since
    // SetSize keeps it. The top is 738 - 40 - 5 = 693.
    EXPECT_EQ(second->geometry(), QRect(1024 - 10 * open - 250, 693, 200, 5));
    second->StartHide();  // while rising: back down at once
    second->OnTimer(IDT_POPUP_SLIDE);
    DeleteLaterNow();
    first->close();
    DeleteLaterNow();
    EXPECT_TRUE(first.isNull());
}

TEST_F(SlidePopupDlgTest, APopupThatCannotBeBuiltNeverCountsAndGoes) {
    const int open = CSlidePopupDlg::OpenPopups();
    // A popup that fails to build deletes itself, so the caller must not. The object lasts until
    // the deferred deletion runs.
    QPointer<NoticePopup> popup = new NoticePopup(false);
    EXPECT_FALSE(popup->CreateAndShow(148, nullptr));
    EXPECT_EQ(CSlidePopupDlg::OpenPopups(), open);
    DeleteLaterNow();
    EXPECT_TRUE(popup.isNull());
}

TEST_F(SlidePopupDlgTest, APopupDestroyedEarlyStopsItsTimersAndLeavesTheCount) {
    const int open = CSlidePopupDlg::OpenPopups();
    QPointer<NoticePopup> popup = new NoticePopup;
    ASSERT_TRUE(popup->CreateAndShow(148, nullptr));
    popup->OnTimer(IDT_POPUP_SLIDE);
    delete popup.data();  // its timers die with it; nothing fires on a dead popup
    EXPECT_EQ(CSlidePopupDlg::OpenPopups(), open);
    // Gives any timer left behind the chance to fire.
    QCoreApplication::processEvents();
}

TEST_F(SlidePopupDlgTest, HandsTheForegroundBackToTheWindowItWasGiven) {
    QWidget table, other;
    table.show();
    other.show();
    // Another window is active first, so the table can only become active through the popup.
    QApplication::setActiveWindow(&other);
    auto* popup = new NoticePopup;
    ASSERT_TRUE(popup->CreateAndShow(148, &table));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &table);
    popup->close();
}

TEST_F(SlidePopupDlgTest, IsAFramelessToolWindowThatTakesNoFocus) {
    NoticePopup* popup = new NoticePopup;
    const Qt::WindowFlags flags = popup->windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::WindowDoesNotAcceptFocus);
    // Window types share bits, so a plain test for Qt::Tool would also succeed for other types.
    // The masked value has to be equal.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(popup->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(popup->parentWidget(), nullptr);
    // Never shown, so no close or last tick will delete it.
    delete popup;
}

}  // namespace
