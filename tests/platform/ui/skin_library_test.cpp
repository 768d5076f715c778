/*
 * Loads skins from the project's skin folders and from one built in a temporary folder, then
 * checks the images, colours and regions they give and the way widgets look under them. The loaded
 * skin is state shared by the whole process, so the fixture unloads it after each test. The look
 * of a button is checked by grabbing the widget as an image and counting the pixels that differ
 * from one cell of the skin's face strip. The last test follows a click on the frame's skin button
 * to the message the frame receives.
 */
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <array>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/codepage.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/skin_library.h"
#include "platform/ui/message_window.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"

namespace {

using testing_support::TempDir;

const std::string kSkins = WYD_SKINS_DIR;
// The path is built from kSkins, which must stay defined above it, since globals in one source
// file are initialised in the order they are written.
const std::string kSkin1 = kSkins + "/skin1/skin.ini";
const std::string kSkin2 = kSkins + "/skin2/skin.ini";
constexpr QRgb kMagenta = qRgb(255, 0, 255);

class SkinLibraryTest : public ::testing::Test {
protected:
    // This runs even when an ASSERT ends a test early, so a skin left loaded cannot change how the
    // next test's widgets look.
    void TearDown() override { platform::skinppUnloadSkin(); }
};

// Cell `cell` of a skin's button face strip.
QImage FaceCell(const std::string& skin, const std::string& file, int cell) {
    const QImage strip(QString::fromStdString(kSkins + "/" + skin + "/" + file));
    // A strip holds four equal cells side by side: 0 is normal, 1 hover, 2 pressed and 3 disabled.
    const int width = strip.width() / 4;
    return strip.copy(cell * width, 0, width, strip.height()).convertToFormat(QImage::Format_RGB32);
}

// How many pixels of the face (outside its magenta) the picture shows differently.
int DifferingPixels(const QImage& picture, const QImage& face) {
    // The loops run over the size of the face, so the picture must be at least that large, and
    // anything beyond the face is not compared. Magenta in the face is skipped because the widget
    // shows something else there.
    int differing = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (face.pixel(x, y) != kMagenta && picture.pixel(x, y) != face.pixel(x, y)) ++differing;
    return differing;
}

// Grabbing paints the widget afresh, so the image reflects its current state. The conversion gives
// it the same format as FaceCell, so raw pixel values can be compared.
QImage Grab(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST_F(SkinLibraryTest, ImagesByNameAsStored) {
    ASSERT_EQ(platform::skinppLoadSkin(kSkin1, 1), 1);
    // The lookup ignores case, as the two spellings of TableCloth show.
    const struct {
        const char* name;
        int width, height;
    } cases[] = {{"TableCloth", 320, 240}, {"tablecloth", 320, 240}, {"CardBack_Small0", 68, 50},
                 {"CardBack_Small1", 50, 68}, {"jiaofenkuang", 474, 232}, {"Result", 229, 385}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPixmap image = platform::skinppGetBitmapRes(c.name);
        int width = 0, height = 0;
        ASSERT_TRUE(platform::skinppGetBitmapSize(image, width, height));
        EXPECT_EQ(QSize(width, height), QSize(c.width, c.height));
        // The images come without transparency, so a key colour is still an ordinary pixel that
        // the drawing code has to leave out.
        EXPECT_FALSE(image.hasAlphaChannel());
    }
    // The pixels are the file's: a card back keeps its cyan corner.
    EXPECT_EQ(platform::skinppGetBitmapRes("CardBack_Large3").toImage().pixel(0, 0), qRgb(0, 255, 255));

    int width = -1, height = -1;
    // An unknown name gives a null pixmap, and asking for its size returns false.
    EXPECT_FALSE(platform::skinppGetBitmapSize(platform::skinppGetBitmapRes("NoSuchImage"), width, height));
    EXPECT_TRUE(platform::skinppGetBitmapRes("DlgBarBKLeftWidth").isNull());  // a number, not a file
    EXPECT_EQ(platform::skinppGetSkinColor(2), platform::Rgb(56, 117, 79));

    platform::skinppUnloadSkin();
    EXPECT_TRUE(platform::skinppGetBitmapRes("TableCloth").isNull());
    // With no skin loaded, a colour reads as 0 instead of keeping the last skin's value.
    EXPECT_EQ(platform::skinppGetSkinColor(2), 0u);
    EXPECT_EQ(platform::skinppLoadSkin(kSkins + "/none/skin.ini", 1), 0);
}

TEST_F(SkinLibraryTest, AnImageOutsideTheSkinFolderIsNotRead) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("skins/test/sub"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Files really exist where Up, Climb and Absolute point. From skins/test, Up leads to
    // skins/outside.bmp, and Climb goes up three levels from sub to outside.bmp. Their null
    // results therefore show that the path was refused, not that the file was absent.
    for (const char* file : {"skins/test/inside.bmp", "skins/test/sub/deep.bmp", "skins/outside.bmp", "outside.bmp"})
        ASSERT_TRUE(image.save(QString::fromStdString(dir.File(file))));
    // The settings are written in GBK with CR LF line ends. Deep uses a backslash, which has to
    // work as a folder separator on this platform too.
    testing_support::WriteFile(dir.File("skins/test/skin.ini"),
                               platform::Utf8ToGbk("[BitmapResource]\r\n"
                                                   "Inside=inside.bmp\r\n"
                                                   "Deep=sub\\deep.bmp\r\n"
                                                   "Up=../outside.bmp\r\n"
                                                   "Climb=sub/../../../outside.bmp\r\n"
                                                   "Absolute=" + dir.File("outside.bmp") + "\r\n"
                                                   "Missing=none.bmp\r\n"));
    ASSERT_EQ(platform::skinppLoadSkin(dir.File("skins/test/skin.ini"), 1), 1);
    EXPECT_FALSE(platform::skinppGetBitmapRes("Inside").isNull());
    EXPECT_FALSE(platform::skinppGetBitmapRes("Deep").isNull());
    for (const char* name : {"Up", "Climb", "Absolute", "Missing"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(platform::skinppGetBitmapRes(name).isNull());
    }
}

TEST_F(SkinLibraryTest, RegionsAreThePixelsThatDifferFromTheKey) {
    // A coded picture: key pixels (x) make holes and cut the rows into runs.
    //   . x .
    //   x x .
    QImage coded(3, 2, QImage::Format_RGB32);
    coded.fill(qRgb(1, 2, 3));
    for (QPoint p : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) coded.setPixel(p, qRgb(255, 0, 255));
    const QRegion holes = platform::skinppCreateRgnFromFile(QPixmap::fromImage(coded), platform::Rgb(255, 0, 255));
    // The pixels left are (0, 0), (2, 0) and (2, 1): a single pixel at the origin and a column two
    // high at x 2.
    EXPECT_EQ(holes, QRegion(0, 0, 1, 1) + QRegion(2, 0, 1, 2));

    ASSERT_EQ(platform::skinppLoadSkin(kSkin1, 1), 1);
    const struct {
        const char* name;
        platform::ColorRef key;
        QRgb keyRgb;
    } shapes[] = {{"jiaofenkuang", platform::Rgb(255, 0, 255), kMagenta},
                  {"Result", platform::Rgb(255, 255, 255), qRgb(255, 255, 255)}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const QPixmap picture = platform::skinppGetBitmapRes(shape.name);
        const QImage pixels = picture.toImage();
        const QRegion region = platform::skinppCreateRgnFromFile(picture, shape.key);
        EXPECT_EQ(region.boundingRect(), picture.rect());  // the panel reaches every edge
        int shown = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                // RGB_MASK drops the alpha byte, so only the colour decides whether a pixel is
                // key.
                const bool key = (pixels.pixel(x, y) & RGB_MASK) == (shape.keyRgb & RGB_MASK);
                shown += key ? 0 : 1;
                // A pixel belongs to the region exactly when it is not key, so equal values mean
                // an error. ADD_FAILURE lets the loop go on, and each wrong pixel is reported with
                // its position.
                if (region.contains(QPoint(x, y)) == key) ADD_FAILURE() << x << "," << y;
            }
        }
        EXPECT_FALSE(region.contains(QPoint(0, 0)));  // rounded corners are outside
        // At least one pixel must be key, otherwise the comparison above would never have tested a
        // hole.
        EXPECT_LT(shown, pixels.width() * pixels.height());
    }
}

TEST_F(SkinLibraryTest, AButtonWearsItsFaceAndASwitchRepaintsIt) {
    QWidget pane;
    constexpr std::array controls{
        platform::DialogControl{1001, platform::ControlKind::PushButton, {0, 0, 47, 24}, 0, "规则"}};
    // Template number 280 and control id 1001 together select the file Button_280_1001.bmp, so
    // both must be set before the button can find its face.
    platform::BuildDialog(pane, {280, "", 100, 40, platform::kDialogChild, controls});
    auto* rules = platform::FindControl<QPushButton>(pane, 1001);
    rules->setGeometry(0, 0, 70, 36);  // where the operate pane puts it
    pane.show();

    // The skin is loaded after the pane is shown, so the existing button has to take its face
    // without being rebuilt.
    ASSERT_EQ(platform::skinppLoadSkin(kSkin1, 1), 1);
    const QImage skin1 = Grab(*rules);
    testing_support::SaveScreenshot(skin1, "skin_button_280_1001_skin1");
    EXPECT_EQ(DifferingPixels(skin1, FaceCell("skin1", "Button_280_1001.bmp", 0)), 0);

    platform::skinppSwitchSkin(kSkin2, 1);
    const QImage skin2 = Grab(*rules);
    testing_support::SaveScreenshot(skin2, "skin_button_280_1001_skin2");
    EXPECT_EQ(DifferingPixels(skin2, FaceCell("skin2", "Button_280_1001.bmp", 0)), 0);
    // This shows that the two skins' faces really differ, so the zero above could not come from a
    // button still wearing the old face. The button has 70 * 36 = 2520 pixels in all.
    EXPECT_GT(DifferingPixels(skin2, FaceCell("skin1", "Button_280_1001.bmp", 0)), 1000);

    // Hover, pressed and disabled take their cells; hiding drops the hover look.
    QEvent enter(QEvent::Enter);
    // The event is sent directly, since no real pointer enters the button, and sendEvent returns
    // only after it has been handled.
    QCoreApplication::sendEvent(rules, &enter);
    EXPECT_EQ(DifferingPixels(Grab(*rules), FaceCell("skin2", "Button_280_1001.bmp", 1)), 0);
    // The button stays on screen here. The call alone must clear the hover state, or a button
    // hidden under the pointer would come back still lit.
    platform::skinppControlHidden(*rules);
    EXPECT_EQ(DifferingPixels(Grab(*rules), FaceCell("skin2", "Button_280_1001.bmp", 0)), 0);
    rules->setDown(true);
    EXPECT_EQ(DifferingPixels(Grab(*rules), FaceCell("skin2", "Button_280_1001.bmp", 2)), 0);
    // The button is released first, so that the next grab tests the disabled look alone.
    rules->setDown(false);
    rules->setEnabled(false);
    EXPECT_EQ(DifferingPixels(Grab(*rules), FaceCell("skin2", "Button_280_1001.bmp", 3)), 0);

    // Unloaded, the button is the platform's own again.
    platform::skinppUnloadSkin();
    // The button is still disabled, so it is compared with cell 3, the last face it wore.
    EXPECT_GT(DifferingPixels(Grab(*rules), FaceCell("skin2", "Button_280_1001.bmp", 3)), 1000);
}

TEST_F(SkinLibraryTest, OtherButtonsGetTheDefaultFaceUnderTheirTextUnlessTold) {
    QPushButton button(QStringLiteral("测试"));
    button.resize(64, 24);  // the default face's own size
    button.show();
    ASSERT_EQ(platform::skinppLoadSkin(kSkin1, 1), 1);
    const QImage face = FaceCell("skin1", "Button_Default.bmp", 0);

    const QImage withText = Grab(button);
    testing_support::SaveScreenshot(withText, "skin_default_face_with_text");
    // The text covers part of the face, so some pixels must differ, though how many depends on the
    // font.
    EXPECT_GT(DifferingPixels(withText, face), 20);

    platform::skinppSetNoDrawText(button, 1);
    EXPECT_EQ(DifferingPixels(Grab(button), face), 0);
    platform::skinppSetNoDrawText(button, 0);
    // The comparison is with the earlier grab, not the bare face, so the text must return exactly
    // as it was.
    EXPECT_EQ(DifferingPixels(Grab(button), withText), 0);

    // Left to itself, the button is not the skin's.
    platform::skinppSetSkinned(button, 0);
    EXPECT_GT(DifferingPixels(Grab(button), face), 200);
    platform::skinppSetSkinned(button, 1);
    EXPECT_EQ(DifferingPixels(Grab(button), withText), 0);
}

class RecordingFrame : public QWidget, public platform::MessageWindow {
public:
    // QWidget comes first in the list of bases, so the QObject passed here is already constructed
    // when MessageWindow receives it.
    RecordingFrame() : platform::MessageWindow(static_cast<QObject&>(*this)) {}
    std::intptr_t OnMessage(uint32_t message, uintptr_t, intptr_t lParam) override {
        // lParam carries the address of a QRect. The rectangle is copied while the message is
        // handled, so the test can read it later without relying on the sender's object. Any
        // message delivered here must carry such an address.
        messages.emplace_back(message, *reinterpret_cast<const QRect*>(lParam));
        return 0;
    }
    std::vector<std::pair<unsigned, QRect>> messages;
};

TEST_F(SkinLibraryTest, TheFramesSkinButtonSendsItsRectangle) {
    RecordingFrame frame;
    frame.resize(400, 300);
    frame.show();
    ASSERT_EQ(platform::skinppLoadSkin(kSkin1, 1), 1);
    platform::skinppAttachFrame(frame, 128);
    platform::skinppAttachFrame(frame, 128);  // a second call adds no second button
    const auto buttons = frame.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    QPushButton* skinButton = buttons.front();
    // The button keeps 2 pixels from the top and right edges: 400 - 40 - 2 = 358. After the resize
    // to 500 the same sum gives 458.
    EXPECT_EQ(skinButton->geometry(), QRect(358, 2, 40, 20));
    EXPECT_FALSE(frame.windowIcon().isNull());

    frame.resize(500, 300);
    EXPECT_EQ(skinButton->geometry(), QRect(458, 2, 40, 20));
    testing_support::SaveScreenshot(frame, "skin_frame_button");

    QTest::mouseClick(skinButton, Qt::LeftButton);
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0].first, platform::WM_SKIN_MENUBUTTON);
    // The rectangle is taken at the time of the click, so it holds the position after the resize
    // and not the one from when the button was attached.
    EXPECT_EQ(frame.messages[0].second, QRect(458, 2, 40, 20));
}

}  // namespace
