// The chat pane offscreen: sending typed text and faces (the guard, the cut, the echo),
// the face picker over a folder of faces, the layout, notices with links, the link
// clicks and the notification lines, with screenshots of the log and the picker.
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "controls/chat_rich_edit.h"
#include "controls/host_list_file.h"
#include "controls/image_button.h"
#include "framework/face_picker_wnd.h"
#include "framework/game_chat_view.h"
#include "framework/request_bodies.h"
#include "pane_app.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"

namespace {

using namespace framework_test;
using Bytes = std::vector<uint8_t>;

constexpr int kChatTemplate = 147;
constexpr int kLogId = 1005;
constexpr int kMe = 1001, kOther = 2002;

// A face picture: a coloured disc with a mouth on white, which the picker makes clear.
void WriteFace(const std::string& path, QColor colour) {
    QImage face(20, 20, QImage::Format_RGB32);
    face.fill(Qt::white);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::black);
    painter.drawEllipse(1, 1, 18, 18);
    painter.drawArc(5, 6, 10, 9, 200 * 16, 140 * 16);
    painter.setBrush(Qt::black);
    painter.drawEllipse(6, 6, 2, 3);
    painter.drawEllipse(12, 6, 2, 3);
    painter.end();
    face.save(QString::fromStdString(path), "BMP");
}

// The log's text and the number of pictures in it.
struct LogContents {
    std::string text;
    int pictures = 0;
    int links = 0;
};

LogContents ContentsOf(const CChatRichEdit& log) {
    LogContents contents;
    contents.text = log.toPlainText().toStdString();
    for (QTextBlock block = log.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) ++contents.pictures;
            if (format.isAnchor()) ++contents.links;
        }
    return contents;
}

class GameChatViewTest : public ::testing::Test {
protected:
    GameChatViewTest() {
        frame.chat = &pane;
        app.RegisterMainWindow(frame);
        app.Seat(0) = MakeSeat(kOther, 0, "乙");
        app.Seat(2) = MakeSeat(kMe, 2, "甲");
        for (int face = 1; face <= 12; ++face)
            WriteFace(app.GetFaceDir() + std::to_string(face) + ".bmp", QColor::fromHsv(face * 30 % 360, 160, 250));
        pane.SetTickSource([this] { return now; });
        pane.resize(300, 200);
        pane.OnInitialUpdate();
        pane.SetFaceButtonIcon(152);  // the game's
        pane.OnGameEntered();
        pane.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&pane));  // placed on the screen by then
        pane.Log()->clear();  // the welcome line; its own test looks at it
    }
    ~GameChatViewTest() override { app.ForgetMainWindow(); }

    void Type(const std::string& text) {
        pane.InputBox()->setEditText(QString::fromStdString(text));
        QTest::keyClick(pane.InputBox()->lineEdit(), Qt::Key_Return);
    }

    // The texts of the chat requests of the id, as GBK bytes up to their NUL.
    std::vector<std::string> SentTexts(uint32_t id) const {
        std::vector<std::string> texts;
        for (const SentRequest& request : SentOf(app.client, id)) {
            const auto* text = reinterpret_cast<const char*>(request.body.data() + offsetof(ChatRequest, text));
            texts.emplace_back(text, strnlen(text, kChatTextSize));
        }
        return texts;
    }

    testing_support::TempDir dir;
    PaneApp app{dir.Folder()};
    PaneFrame frame;
    CGameChatView pane{kChatTemplate, kLogId};
    uint32_t now = 50000;
};

TEST_F(GameChatViewTest, TypedTextGoesWithoutAnEchoAtMostOnceEveryTwoSeconds) {
    Type("第一句");
    EXPECT_EQ(SentTexts(REQ_CHAT_NOECHO), (std::vector<std::string>{platform::Utf8ToGbk("第一句")}));
    EXPECT_EQ(pane.InputBox()->currentText(), "");
    EXPECT_EQ(ContentsOf(*pane.Log()).text, "");  // the server sends it back

    now += 1999;
    Type("太快了");
    EXPECT_EQ(SentTexts(REQ_CHAT_NOECHO).size(), 1u);
    EXPECT_EQ(pane.InputBox()->currentText(), "太快了");  // it stays to be sent again
    pane.SendFace(3);  // a face is held back alike
    EXPECT_TRUE(SentTexts(REQ_CHAT).empty());

    now += 1;
    QTest::keyClick(pane.InputBox()->lineEdit(), Qt::Key_Return);
    now += 2000;
    Type("第一句");  // the same text again
    EXPECT_EQ(SentTexts(REQ_CHAT_NOECHO).size(), 3u);
    // Every text sent is in the list, duplicates too, the newest last.
    QStringList history;
    for (int i = 0; i < pane.InputBox()->count(); ++i) history << pane.InputBox()->itemText(i);
    EXPECT_EQ(history, (QStringList{"第一句", "太快了", "第一句"}));
    now += 2000;
    Type("");
    EXPECT_EQ(SentTexts(REQ_CHAT_NOECHO).size(), 3u);
}

TEST_F(GameChatViewTest, TheInputIsCutAtSixtyOneGbkBytesBetweenTwoCharacters) {
    Type(std::string(100, 'a'));
    now += 2000;
    std::string wide = "a";
    for (int i = 0; i < 31; ++i) wide += "中";
    Type(wide);
    const std::vector<std::string> texts = SentTexts(REQ_CHAT_NOECHO);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], std::string(61, 'a'));
    // "a" and 31 two-byte characters are 63 bytes: the 30th character ends at byte 61.
    EXPECT_EQ(texts[1].size(), 61u);
    EXPECT_EQ(platform::GbkToUtf8(texts[1]).substr(0, 4), "a中");
}

TEST_F(GameChatViewTest, AFaceGoesAsMarkupAndShowsAtOnceAfterMySaying) {
    pane.SendFace(7);
    EXPECT_EQ(SentTexts(REQ_CHAT), (std::vector<std::string>{"<><z=7>"}));
    const LogContents log = ContentsOf(*pane.Log());
    EXPECT_EQ(log.text.substr(0, std::string(" 我说：").size()), " 我说：");
    EXPECT_EQ(log.pictures, 1);
}

TEST_F(GameChatViewTest, TwelveFacesMakeAPickerOfTwoRowsAboveTheButton) {
    pane.OnFaceButton();
    CFacePickerWnd& picker = *pane.FacePicker();
    EXPECT_EQ(picker.GetFaceCount(), 12);
    EXPECT_EQ(picker.size(), QSize(240, 48));
    // Its corner at the button's top-right corner, as far as the screen places a popup
    // where it is asked to.
    QWidget probe(nullptr, Qt::Popup);
    probe.move(0, 0);
    probe.show();
    const QPoint placement = probe.geometry().topLeft();
    const QPoint buttonTopRight = pane.FaceButton()->mapToGlobal(QPoint(pane.FaceButton()->width(), 0));
    EXPECT_EQ(picker.geometry().bottomRight() + QPoint(1, 1) - placement, buttonTopRight);
    testing_support::SaveScreenshot(picker, "chat_face_picker");

    // The faces lie in the order of their file names: 1, 10, 11, 12, 2 ... A click on the
    // second hides the picker and sends face 10.
    EXPECT_EQ(platform::ControlId(*picker.FaceButtons()[1]), 10);
    QTest::mouseClick(picker.FaceButtons()[1], Qt::LeftButton);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(SentTexts(REQ_CHAT), (std::vector<std::string>{"<><z=10>"}));
}

TEST_F(GameChatViewTest, OnlyNumberedWritableBitmapsAreFaces) {
    const std::string folder = dir.Folder() + "faces/";
    std::filesystem::create_directories(folder);
    for (const char* name : {"1.bmp", "2.bmp", "abc.bmp", "0.bmp", "3.bmp"}) WriteFace(folder + name, Qt::yellow);
    ::chmod((folder + "3.bmp").c_str(), 0444);
    testing_support::WriteFile(folder + "face.ini", platform::Utf8ToGbk("[Remark]\n2=大笑\n"));
    pane.SetFaceFolder(folder);
    pane.OnFaceButton();
    const CFacePickerWnd& picker = *pane.FacePicker();
    ASSERT_EQ(picker.GetFaceCount(), 2);
    EXPECT_EQ(picker.size(), QSize(240, 24));
    EXPECT_EQ(platform::ControlId(*picker.FaceButtons()[1]), 2);
    EXPECT_TRUE(picker.FaceButtons()[1]->toolTip().contains("大笑"));
    EXPECT_TRUE(picker.FaceButtons()[0]->toolTip().isEmpty());
}

TEST_F(GameChatViewTest, QuickPhrasesFillTheInputsListTrimmed) {
    testing_support::WriteFile(dir.File("phrases.txt"), platform::Utf8ToGbk("  快点出牌吧 \r\n好牌！\n\n"));
    pane.LoadQuickPhrases(dir.File("phrases.txt"));
    QStringList phrases;
    for (int i = 0; i < pane.InputBox()->count(); ++i) phrases << pane.InputBox()->itemText(i);
    EXPECT_EQ(phrases, (QStringList{"快点出牌吧", "好牌！", ""}));
    pane.LoadQuickPhrases(dir.File("missing.txt"));
    EXPECT_EQ(pane.InputBox()->count(), 3);
}

TEST_F(GameChatViewTest, WithoutTheFaceButtonTheInputSpansTheWidth) {
    const int h = pane.InputBox()->height();
    EXPECT_EQ(pane.InputBox()->geometry(), QRect(0, 200 - h, 300 - h, h));
    EXPECT_EQ(pane.FaceButton()->geometry(), QRect(300 - h, 200 - h, h, h));
    EXPECT_EQ(pane.Log()->geometry(), QRect(0, 0, 300, 200 - h));
    pane.ShowFaceButton(false);
    EXPECT_EQ(pane.InputBox()->geometry(), QRect(0, 200 - h, 300, h));
    EXPECT_EQ(pane.FaceButton()->size(), QSize(0, 0));
}

TEST_F(GameChatViewTest, ANoticeMakesLinksOnlyWhileItIsAppended) {
    pane.AppendNotice("<e=l,l=http://rank.site.test/r>排行榜<> 详见 http://www.site.test/news 。\r\n");
    EXPECT_EQ(ContentsOf(*pane.Log()).links, 2);
    pane.AppendChatLine("<e=l,l=http://x.test/>不是链接<> 也不是 http://www.site.test/b\r\n");
    EXPECT_EQ(ContentsOf(*pane.Log()).links, 2);

    // A link opens its target; a web address found in the text opens itself.
    pane.OnLinkClicked("排行榜");
    pane.OnLinkClicked("http://www.site.test/news");
    EXPECT_EQ(app.opened, (std::vector<std::string>{"http://rank.site.test/r", "http://www.site.test/news"}));
}

TEST_F(GameChatViewTest, ALinkAskingForMySignGetsItOnlyForAnAdmittedHost) {
    platform::IniFile(app.GetIniPath()).WriteString("ADVERT", "HostListKey", "000102030405060708090a0b0c0d0e0f");
    testing_support::WriteFile(app.GetDomainDataPath(), testing_support::HostListBytes({"site.test"}));
    pane.AppendNotice("<e=lp,l=http://www.site.test/pay>充值<> <e=lp,l=http://evil.test/pay>领奖<>\r\n");
    pane.OnLinkClicked("充值");
    pane.OnLinkClicked("领奖");
    pane.OnLinkClicked("  没有目标的链接 \r\n");
    EXPECT_EQ(app.opened, (std::vector<std::string>{"http://www.site.test/pay signed", "http://evil.test/pay",
                                                    "没有目标的链接"}));
}

TEST_F(GameChatViewTest, TheWelcomeLineAndTheNoticeDownloadComeWithTheGame) {
    LoadTable(app, 0, 0, {MakeSeat(kMe, 2, "甲")}, {});
    pane.OnGameEntered();
    EXPECT_EQ(ContentsOf(*pane.Log()).text, " 欢迎来到华东区\n 您的位置：练习房 第6桌\n");
    EXPECT_EQ(frame.noticeDownloads, 2);
    EXPECT_TRUE(pane.InputBox()->isVisible());
}

TEST_F(GameChatViewTest, NotificationLinesReachTheLogAndSystemLinesGoThroughTheApplication) {
    Bytes chat(128, 0);
    PutInt(chat, 0, kOther);
    PutGbk(chat, 48, "<><z=2> 好牌！");
    pane.OnChat(chat);
    Bytes system(40, 0);
    PutGbk(system, 16, "服务器维护");
    pane.OnSystemMessage(system);
    const LogContents log = ContentsOf(*pane.Log());
    EXPECT_EQ(log.text, " 乙说：\xef\xbf\xbc 好牌！\n【系统】服务器维护\n");
    EXPECT_EQ(log.pictures, 1);
    frame.chat = nullptr;  // no chat pane in the frame: the system line goes nowhere
    pane.OnSystemMessage(system);
    EXPECT_EQ(ContentsOf(*pane.Log()).text, log.text);
}

TEST_F(GameChatViewTest, TheLogWithMarkupAndFaces) {
    LoadTable(app, 0, 0, {MakeSeat(kOther, 0, "乙"), MakeSeat(kMe, 2, "甲")}, {MakeSeat(3003, 2, "丙", 1)});
    pane.resize(360, 260);
    pane.OnGameEntered();
    pane.AppendChatLine(" <c=2906200>丙进入旁观 \r\n");
    Bytes chat(128, 0);
    PutInt(chat, 0, kOther);
    PutGbk(chat, 48, "5h 5h 6h 6h 一对对！<><z=4><z=9>");
    pane.OnChat(chat);
    pane.SendFace(1);
    pane.AppendChatLine("【第3局】基础分<c=255>20<>分\r\n");
    pane.AppendChatLine(" 叫主：<c=255>红桃<>\r\n 庄家：<c=255>甲<>\r\n 叫分：<c=255>85<>分\r\n");
    pane.AppendNotice("<c=255>【系统】<>今晚八点比赛，<e=ul,l=http://site.test/m>点此报名<>\r\n");
    testing_support::SaveScreenshot(pane, "chat_log_markup");
    EXPECT_EQ(ContentsOf(*pane.Log()).pictures, 3);
    EXPECT_EQ(ContentsOf(*pane.Log()).links, 1);
}

}  // namespace
