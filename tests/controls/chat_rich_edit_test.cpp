/*
 * Drives a real CChatRichEdit through AppendLine and checks what a user would see and click. The
 * fixture builds a shown log with a temporary folder of face pictures; the tests append marked-up
 * lines, then read the document back as a flat list of Fragment values, or query links, clicks and
 * the scroll bar. Fragment positions tie the two halves together: they give ClickAt its target and
 * are what LinkClicked is expected to report.
 */
#include <QDir>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/chat_rich_edit.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"

namespace {

// What the log holds, fragment by fragment: text or a picture, and the format it shows in.
struct Fragment {
    std::string text;  // "[image]" for a picture
    double points = 0;  // a tag's size
    int pixels = 0;     // the default font's size
    QColor color;
    QString family;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool anchor = false;
    QString image;
    int position = 0;
};

std::vector<Fragment> Fragments(const CChatRichEdit& log) {
    std::vector<Fragment> out;
    // Qt joins neighbouring text of equal format into one fragment, so the list follows changes of
    // format and blocks, not the pieces of the markup.
    for (QTextBlock block = log.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            Fragment f;
            f.position = fragment.position();
            // A picture sits in the text as a single placeholder character, so it is recognised by
            // its format and named here instead.
            if (format.isImageFormat()) {
                f.text = "[image]";
                f.image = format.toImageFormat().name();
            } else {
                f.text = fragment.text().toStdString();
            }
            f.points = format.fontPointSize();
            f.pixels = format.intProperty(QTextFormat::FontPixelSize);
            f.color = format.foreground().color();
            f.family = format.fontFamilies().toStringList().value(0);
            f.bold = format.fontWeight() == QFont::Bold;
            f.italic = format.fontItalic();
            f.underline = format.fontUnderline();
            f.anchor = format.isAnchor();
            out.push_back(f);
        }
    }
    return out;
}

// A small face picture: a yellow disc with two eyes and a smile.
QImage FacePicture(QColor disc) {
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(disc);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawEllipse(1, 1, 22, 22);
    painter.setBrush(Qt::black);
    painter.drawEllipse(7, 8, 3, 4);
    painter.drawEllipse(14, 8, 3, 4);
    painter.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock: 200 to 340
    // degrees is the lower curve, the smile.
    painter.drawArc(6, 8, 12, 10, 200 * 16, 140 * 16);
    return image;
}

class ChatRichEditTest : public testing::Test {
protected:
    ChatRichEditTest() {
        log_.resize(360, 220);
        log_.SetDefaultFont();
        // The folder is set before the pictures exist, so these tests rely on the log looking for
        // a file when a line needs it.
        log_.SetFaceFolder(faces_.Folder());
        FacePicture(QColor(255, 210, 40)).save(QString::fromStdString(faces_.File("12.bmp")), "BMP");
        FacePicture(QColor(120, 200, 255)).save(QString::fromStdString(faces_.File("0.bmp")), "BMP");
        log_.show();
    }

    // Clicks the log where the character at the position shows.
    void ClickAt(int position) {
        QTextCursor cursor(log_.document());
        cursor.setPosition(position);
        const QRect rect = log_.cursorRect(cursor);
        // The cursor rectangle is in viewport coordinates and marks the left edge of the
        // character; three pixels to the right puts the click inside it instead of on the boundary
        // with the one before.
        QTest::mouseClick(log_.viewport(), Qt::LeftButton, {}, rect.center() + QPoint(3, 0));
    }

    // Declared before log_, so the folder is there first and is destroyed after the log.
    testing_support::TempDir faces_;
    CChatRichEdit log_;
};

// A point is 20 twips, so 180 gives 9 points and the capped 300 gives 15. Colours keep red in the
// low byte: 255 is red and 16711680, which is 0xFF0000, is blue. The expected families are the
// fonts the log puts in place of the faces named in the markup.
TEST_F(ChatRichEditTest, TagsGiveSizeColourFaceAndEffectsAndUntaggedTextTheDefaultFont) {
    log_.SetMaxFontSize(300);
    log_.AppendLine("默认 plain<c=255>红色<>tag<s=5000,c=16711680,f=楷体_GB2312,e=biu>大字<s=0>小");
    const std::vector<Fragment> f = Fragments(log_);
    ASSERT_EQ(f.size(), 5u);
    // Untagged text is in the log's default font, 12 px of the face "宋体", in black.
    EXPECT_EQ(f[0].text, "默认 plain");
    EXPECT_EQ(f[0].pixels, 12);
    EXPECT_EQ(f[0].family, "WenQuanYi Micro Hei");
    EXPECT_EQ(f[0].color, QColor(0, 0, 0));
    EXPECT_EQ(f[1].text, "红色");
    EXPECT_EQ(f[1].points, 9.0);  // 180 twips
    EXPECT_EQ(f[1].color, QColor(255, 0, 0));
    EXPECT_EQ(f[1].family, "WenQuanYi Micro Hei");
    EXPECT_FALSE(f[1].bold || f[1].italic || f[1].underline || f[1].anchor);
    EXPECT_EQ(f[2].text, "tag");
    EXPECT_EQ(f[2].points, 9.0);
    EXPECT_EQ(f[2].color, QColor(0, 0, 0));
    EXPECT_EQ(f[3].text, "大字");
    EXPECT_EQ(f[3].points, 15.0);  // capped at 300 twips
    EXPECT_EQ(f[3].color, QColor(0, 0, 255));
    EXPECT_EQ(f[3].family, "AR PL UKai CN");
    EXPECT_TRUE(f[3].bold && f[3].italic && f[3].underline);
    EXPECT_EQ(f[4].points, 0.05);  // a height of 0 shows at the smallest size, one twip
}

// HTML has no meaning here: entities stay as typed, and "<b>", "</b>" and "<i>" are tags without
// keys that vanish without styling anything. "\r\n", "\r" and "\n" each make one break, hence four
// blocks.
TEST_F(ChatRichEditTest, LineTextIsPlainTextAndLineEndsAreOneBreak) {
    log_.AppendLine("&amp; x>y a<b>c</b><i>&lt;\r\nnext\rthird\nend");
    EXPECT_EQ(log_.toPlainText().toStdString(), "&amp; x>y ac&lt;\nnext\nthird\nend");
    EXPECT_EQ(log_.document()->blockCount(), 4);
    for (const Fragment& f : Fragments(log_)) EXPECT_FALSE(f.bold || f.italic) << f.text;
}

// A link is stored under the full text of its piece, line end included. Two pieces reading
// "go\r\n" therefore share one entry, and a lookup of "go" finds nothing and leaves identity as it
// was.
TEST_F(ChatRichEditTest, LinksAreRememberedByTheirTextAndAClickReportsTextAndStart) {
    log_.AppendLine("看<e=l,l=first>go\r\n");
    log_.AppendLine("再看<e=bpl,l=second>go\r\n");
    log_.AppendLine("<e=ul,l=x>only\r\n");
    bool identity = false;
    EXPECT_EQ(log_.GetLinkTarget("go\r\n", &identity), "second");  // the later piece wins
    EXPECT_TRUE(identity);
    EXPECT_EQ(log_.GetLinkTarget("only\r\n", &identity), "x");
    EXPECT_FALSE(identity);
    identity = true;
    EXPECT_EQ(log_.GetLinkTarget("go", &identity), "");  // the key keeps the line end
    EXPECT_TRUE(identity);

    // Index 3 is the "go" of the second line, after "看", "go" and "再看". Its fragment lacks the
    // line end, yet the click reports the stored key "go\r\n".
    const std::vector<Fragment> f = Fragments(log_);
    ASSERT_GE(f.size(), 4u);
    EXPECT_EQ(f[3].text, "go");
    EXPECT_TRUE(f[3].anchor && f[3].bold && f[3].underline);

    QSignalSpy clicks(&log_, &CChatRichEdit::LinkClicked);
    ClickAt(f[3].position);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].value<std::string>(), "go\r\n");
    EXPECT_EQ(clicks[0][1].toInt(), f[3].position);
}

// Besides losing the anchor, the piece is not entered for lookup, so GetLinkTarget returns an
// empty target; the bold letter still applies.
TEST_F(ChatRichEditTest, WithLinksDisabledTheLinkLetterOnlyStyles) {
    log_.SetLinksEnabled(false);
    log_.AppendLine("<e=bl,l=target>go");
    const std::vector<Fragment> f = Fragments(log_);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_TRUE(f[0].bold);
    EXPECT_FALSE(f[0].anchor);
    EXPECT_EQ(log_.GetLinkTarget("go", nullptr), "");
}

// Covers three ways a picture fails to load: no file for 99, a folder for 13 and bad content for
// 14. With nothing inserted, the four equally styled texts join into one fragment. "012" reads as
// 12 and so shares the first picture's resource, while the unreadable number falls back to picture
// 0.
TEST_F(ChatRichEditTest, FacePicturesGoInBeforeTheirTextOneResourcePerNumber) {
    std::filesystem::create_directory(faces_.File("13.bmp"));  // a folder is no picture
    testing_support::WriteFile(faces_.File("14.bmp"), "not a bitmap");
    log_.AppendLine(" 我说：<><z=12>\r\n");
    log_.AppendLine("<z=012>again<z=99>missing<z=13>folder<z=14>broken<z=kv系统通知>zero");
    const std::vector<Fragment> f = Fragments(log_);
    std::vector<std::string> texts;
    for (const Fragment& piece : f) texts.push_back(piece.text);
    // Pictures that do not load leave nothing between the texts.
    EXPECT_EQ(texts, (std::vector<std::string>{" 我说：", "[image]", "[image]", "againmissingfolderbroken", "[image]",
                                               "zero"}));
    EXPECT_EQ(f[1].image, f[2].image);
    EXPECT_NE(f[1].image, f[4].image);
    EXPECT_EQ(log_.document()->resource(QTextDocument::ImageResource, QUrl(f[1].image)).value<QImage>().size(),
              QSize(24, 24));
}

// An address ends at the first Chinese character and gives up a closing full stop, but keeps the
// colour of its tag. It has no stored target, so the click reports the address itself.
TEST_F(ChatRichEditTest, AutoDetectedAddressesAreLinksWithoutATarget) {
    log_.EnableAutoUrlDetect(true);
    log_.AppendLine("<c=255>去www.site.test看看<>, http://a.test/x?y=1.");
    // Affects later lines only: the anchors already in the log must survive.
    log_.EnableAutoUrlDetect(false);
    log_.AppendLine("www.off.test");
    std::vector<std::string> anchors;
    int wwwAt = -1;
    for (const Fragment& f : Fragments(log_)) {
        if (!f.anchor) continue;
        anchors.push_back(f.text);
        if (f.text == "www.site.test") {
            wwwAt = f.position;
            EXPECT_EQ(f.color, QColor(255, 0, 0));
        }
    }
    EXPECT_EQ(anchors, (std::vector<std::string>{"www.site.test", "http://a.test/x?y=1"}));
    EXPECT_EQ(log_.GetLinkTarget("www.site.test", nullptr), "");

    QSignalSpy clicks(&log_, &CChatRichEdit::LinkClicked);
    ClickAt(wwwAt);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].value<std::string>(), "www.site.test");
    EXPECT_EQ(clicks[0][1].toInt(), wwwAt);
}

TEST_F(ChatRichEditTest, EveryLineEndsAtTheBottomEvenAnEmptyOne) {
    for (int i = 0; i < 60; ++i) log_.AppendLine("<c=8421504>第" + std::to_string(i) + "行\r\n");
    QScrollBar* bar = log_.verticalScrollBar();
    // Without a real scroll range, value and maximum would both be 0 and the checks below would
    // pass for nothing.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    for (const std::string line : {"", "<><>", "more\r\n"}) {
        SCOPED_TRACE(line);
        // Moved to the top first, so a line that adds no text must still scroll the log down.
        bar->setValue(0);
        log_.AppendLine(line);
        EXPECT_EQ(bar->value(), bar->maximum());
    }
}

TEST_F(ChatRichEditTest, ScreenshotOfColouredBoldLinkAndFaceLines) {
    log_.resize(420, 230);
    log_.AppendLine(" 欢迎来到<s=180,c=10715996,e=b>休闲区\r\n<> 您的位置：新手房 第3桌\r\n");
    log_.AppendLine("<c=255>【系统】<>庄家叫了红桃为主\r\n");
    log_.AppendLine(" 小明说：<><z=12>好牌！<z=0>\r\n");
    log_.AppendLine("<c=2906200>玩家 阿飞 请求看牌\r\n");
    log_.AppendLine("<s=240,c=16711680,e=bi>大字 斜体<><e=ul,l=http://site.test/event>活动页面\r\n");
    log_.AppendLine("<f=楷体_GB2312,s=200,c=32768>楷体的一行 Hand 2: 5h 5h 6h 6h\r\n");
    // Lets pending layout and paint events run before the picture is taken. Only its size is
    // checked; the look is left to whoever opens the saved image.
    QApplication::processEvents();
    const QImage shot = testing_support::SaveScreenshot(log_, "chat_log_markup");
    EXPECT_EQ(shot.size(), QSize(420, 230));
}

}  // namespace
