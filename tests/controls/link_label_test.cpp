/*
 * Drives a real label in an exposed window with simulated mouse input and checks its geometry,
 * colours, click signal and tool tip. The tests build their own window, and call PreSubclassWindow
 * once a label's text, place and flags are set, because fitting happens in that call.
 */
#include "controls/link_label.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "tests/controls/ui_pixels.h"

namespace {

struct Toast {
    // Declared before the labels because members are built in order and the labels need their
    // parent. The window also deletes them, as Qt parents do.
    QWidget window;
    CLinkLabel* agree = new CLinkLabel(1017, &window);
    CLinkLabel* name = new CLinkLabel(1015, &window);

    Toast() {
        window.resize(200, 80);
        agree->setText(QString::fromUtf8("同意"));
        agree->setGeometry(20, 40, 120, 24);
        agree->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        name->setText(QString::fromUtf8("<b>玩家</b>&乙"));  // a name from outside
        name->setGeometry(20, 10, 160, 20);
        window.show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();  // the window is exposed, so the mouse can enter it
        EXPECT_TRUE(window.windowHandle()->isExposed());
    }
};

TEST(LinkLabelTest, FitsToItsTextKeepingTheEdgeItsAlignmentNames) {
    Toast t;
    t.agree->SetFitToText(true);
    t.agree->PreSubclassWindow();
    const QSize text = t.agree->fontMetrics().size(Qt::TextSingleLine, t.agree->text());
    // QRect::right() is left + width - 1, so the starting label ends at 20 + 120 - 1 = 139.
    EXPECT_EQ(t.agree->geometry().right(), 139);  // the right edge stays
    EXPECT_EQ(t.agree->width(), text.width());
    EXPECT_EQ(t.agree->geometry().top(), 40 + (24 - text.height()) / 2);

    t.name->PreSubclassWindow();  // without the fit flag the label keeps its size
    EXPECT_EQ(t.name->geometry(), QRect(20, 10, 160, 20));
}

TEST(LinkLabelTest, HoverChangesTheColourAndLeavingRestoresIt) {
    Toast t;
    t.agree->PreSubclassWindow();
    EXPECT_EQ(t.agree->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(t.agree->TextColour(), platform::ToQColor(0xEE0000));
    const QImage before = testing_support::SaveScreenshot(t.window, "link_label_normal");
    // The point is in the label's own 120 x 24 area, near the right edge where the right-aligned
    // text lies.
    QTest::mouseMove(t.agree, QPoint(110, 12));
    ASSERT_TRUE(t.agree->IsHovered());
    EXPECT_EQ(t.agree->TextColour(), platform::ToQColor(platform::GetSysColor(platform::COLOR_HIGHLIGHT)));
    const QImage hovered = testing_support::SaveScreenshot(t.window, "link_label_hover");
    EXPECT_NE(before, hovered);
    // This point is left of both labels, which start at x = 20, and below them.
    QTest::mouseMove(&t.window, QPoint(5, 75));
    EXPECT_FALSE(t.agree->IsHovered());
    EXPECT_EQ(t.agree->TextColour(), platform::ToQColor(0xEE0000));

    t.agree->SetColors(0x00AA00, 0x0000AA, 0x123456);
    EXPECT_EQ(t.agree->TextColour(), platform::ToQColor(0x00AA00));
    t.agree->SetVisited(true);
    EXPECT_EQ(t.agree->TextColour(), platform::ToQColor(0x0000AA));
}

TEST(LinkLabelTest, AClickSignalsTheIdAndOutsideTextStaysPlain) {
    Toast t;
    t.name->PreSubclassWindow();
    QSignalSpy clicks(t.name, &CLinkLabel::clicked);
    QTest::mouseClick(t.name, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 1015);

    EXPECT_EQ(t.name->textFormat(), Qt::PlainText);
    QTextDocument tip;
    // Parsing the tip as HTML and reading it back gives the name unchanged only if its tags and
    // ampersand were escaped.
    tip.setHtml(t.name->toolTip());
    EXPECT_EQ(tip.toPlainText(), QString::fromUtf8("<b>玩家</b>&乙"));
}

}  // namespace
