// The pane base: its place in a splitter cell, the resize rule on a real widget, hiding a
// skinned control and painting at once.
#include <QEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "framework/game_form_view.h"
#include "platform/ui/control_id.h"
#include "platform/ui/skin_style.h"

namespace {

constexpr int kTableTemplate = 140;

// Counts what the base hands its subclasses.
class CountingPane : public CGameFormView {
public:
    CountingPane() : CGameFormView(kTableTemplate) {}
    std::vector<QSize> resizes;
    int paints = 0;

protected:
    void OnClientResized(int cx, int cy) override { resizes.emplace_back(cx, cy); }
    void OnDraw(QPainter&, const QRect&) override { ++paints; }
};

TEST(GameFormViewTest, APaneStandsOnePixelOutsideItsSplitterCell) {
    auto* pane = new CountingPane;
    CPaneCell cell(*pane);
    cell.resize(300, 200);
    cell.show();
    EXPECT_EQ(pane->geometry(), QRect(-1, -1, 302, 202));
    EXPECT_EQ(pane->GetViewWidth(), 302);
    cell.resize(320, 210);
    EXPECT_EQ(pane->geometry(), QRect(-1, -1, 322, 212));
    EXPECT_TRUE(pane->testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST(GameFormViewTest, OnlyARealResizeReachesTheSubclassAndAnEmptyOneKeepsTheSize) {
    CountingPane pane;
    pane.resize(300, 200);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    pane.resize(300, 0);  // minimised or hidden
    pane.resize(300, 200);
    pane.resize(300, 240);
    EXPECT_EQ(pane.resizes, (std::vector<QSize>{{300, 200}, {300, 240}}));
    EXPECT_EQ(pane.GetViewHeight(), 240);

    const int paints = pane.paints;
    pane.Redraw();
    EXPECT_EQ(pane.paints, paints + 1);  // painted before Redraw returns
}

TEST(GameFormViewTest, HidingAControlTellsTheSkinFirstShowingDoesNot) {
    CountingPane pane;
    pane.show();
    auto* button = platform::FindControl<QPushButton>(pane, 1046);
    ASSERT_NE(button, nullptr);

    // What the skin knew of the pointer when the button went.
    struct HoverAtHide : QObject {
        bool hover = true;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Hide) hover = platform::SkinStyle::IsHover(*static_cast<QWidget*>(watched));
            return false;
        }
    } watcher;
    button->installEventFilter(&watcher);

    platform::SkinStyle::SetHover(*button, true);
    EXPECT_EQ(pane.ShowControl(*button, SW_SHOW), 0);  // the template made it hidden
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(platform::SkinStyle::IsHover(*button));
    EXPECT_EQ(pane.ShowControl(*button, SW_HIDE), 1);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(watcher.hover);
}

}  // namespace
