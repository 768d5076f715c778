/*
 * Lists the pictures of a skin as three constant tables: images by key, button faces by dialog and
 * control id, and PNG files by name. The functions at the end return views of these static arrays,
 * so nothing is copied and no call order matters. Sizes are in pixels, and several follow from the
 * dialog units in res/dialog_templates.cpp or the masks in res/resource_table.cpp, so a size
 * changed here may need its partner changed too.
 */
#include "res/skin_contents.h"

#include <array>

namespace res {
namespace {

using platform::Rgb;

constexpr std::optional<platform::ColorRef> kNoKey;
// Cyan, the same value as for the card faces in the resource table; blue is the high byte.
constexpr platform::ColorRef kCardKey = 0xFFFF00;
constexpr platform::ColorRef kMagenta = Rgb(255, 0, 255);
constexpr platform::ColorRef kBlack = Rgb(0, 0, 0);
constexpr platform::ColorRef kWhite = Rgb(255, 255, 255);

// The digit strips hold ten cells: 130 is 10 x 13 and 170 is 10 x 17. The card backs have the
// sizes of the masks in the resource table: 68 by 50 sideways, 50 by 68 upright and 71 by 96
// large.
constexpr std::array kImages{
    SkinImage{"TableCloth", 320, 240, kNoKey, "the table, stretched over the table pane"},
    SkinImage{"CardBack_Small0", 68, 50, kCardKey, "back, left seat (sideways)"},
    SkinImage{"CardBack_Small1", 50, 68, kCardKey, "back, top seat"},
    SkinImage{"CardBack_Small2", 68, 50, kCardKey, "back, right seat (sideways)"},
    SkinImage{"CardBack_Small3", 50, 68, kCardKey, "back, the bottom and the deal pile"},
    SkinImage{"CardBack_Large3", 71, 96, kCardKey, "back, my hand face down"},
    SkinImage{"gameinfo", 156, 126, kBlack, "game-info box: base score, bid, trump"},
    SkinImage{"callnumber", 130, 16, kMagenta, "digits of the game-info box, 13 x 16"},
    SkinImage{"data3", 130, 16, kMagenta, "digits of counters and the bid countdown, 13 x 16"},
    SkinImage{"data2", 170, 24, kMagenta, "digits of the bid value, 17 x 24"},
    SkinImage{"zhudiamond", 27, 26, kMagenta, "trump suit diamonds"},
    SkinImage{"zhuclub", 27, 26, kMagenta, "trump suit clubs"},
    SkinImage{"zhuheart", 27, 26, kMagenta, "trump suit hearts"},
    SkinImage{"zhuspade", 27, 26, kMagenta, "trump suit spades"},
    SkinImage{"tuoguanzhong", 260, 45, kMagenta, "auto-play overlay"},
    SkinImage{"waitcall", 260, 45, kMagenta, "the banker is calling trump"},
    SkinImage{"waitbottom", 260, 45, kMagenta, "the banker is burying the bottom"},
    SkinImage{"mtcallkuang", 146, 37, kMagenta, "frame of the suit buttons"},
    SkinImage{"xianjiafen", 70, 25, kMagenta, "frame of the captured-points counter"},
    SkinImage{"jiaofenkuang", 474, 232, kMagenta, "the bid panel, its shape"},
    SkinImage{"Result", 229, 385, kWhite, "the hand result, its shape"},
    SkinImage{"Operate2BK", 16, 50, kNoKey, "tile of the operate pane"},
    SkinImage{"SplitterVerBK", 8, 16, kNoKey, "tile of the vertical splitter bar"},
    SkinImage{"SplitterHorBK", 16, 6, kNoKey, "tile of the horizontal splitter bar"},
    SkinImage{"DlgBarBK", 16, 50, kNoKey, "tile of the dialog bar"},
    SkinImage{"DlgBarBKLeft", 10, 50, kNoKey, "left end of the dialog bar"},
    SkinImage{"DlgBarBKRight", 10, 50, kNoKey, "right end of the dialog bar"},
    SkinImage{"DlgBarBKLeft2", 10, 50, kNoKey, "second left end of the dialog bar"},
    SkinImage{"OperateBK", 16, 50, kNoKey, "tile of the old operate pane"},
    SkinImage{"CornerRightTop", 20, 20, kNoKey, "corner of the old operate pane"},
    SkinImage{"CommDlgBK", 300, 75, kNoKey, "the status dialog, stretched"},
};

// A cell is the control's size in dialog units times 3/2, with halves rounded either way: a width
// of 47 units, or 70.5 pixels, is 71 for 1046 but 70 for 1001. The suits of 1090 to 1093 run
// clubs, diamonds, hearts, spades, while the card faces begin with diamonds. Buttons 1049, 1050
// and 1068 of template 140 and the four of dialog bar 141 have no row here.
constexpr std::array kButtonFaces{
    SkinButtonFace{140, 1046, 71, 30, "开始"},
    SkinButtonFace{140, 1047, 71, 30, "埋底"},
    SkinButtonFace{140, 1048, 71, 30, "出牌"},
    SkinButtonFace{140, 1055, 64, 27, "看底牌"},
    SkinButtonFace{140, 1056, 84, 24, "请求看牌"},
    SkinButtonFace{140, 1057, 64, 27, "闲家分"},
    SkinButtonFace{140, 1058, 64, 27, "上一轮"},
    SkinButtonFace{140, 1090, 29, 37, "♣"},
    SkinButtonFace{140, 1091, 29, 37, "♦"},
    SkinButtonFace{140, 1092, 29, 37, "♥"},
    SkinButtonFace{140, 1093, 29, 37, "♠"},
    SkinButtonFace{140, 1094, 19, 16, "×"},
    SkinButtonFace{140, 1095, 60, 22, "下载"},
    SkinButtonFace{140, 1096, 84, 74, "手机版"},
    SkinButtonFace{140, 1110, 64, 27, "托管"},
    SkinButtonFace{265, 1089, 55, 24, "确定"},
    SkinButtonFace{275, 1069, 72, 24, "确定"},
    SkinButtonFace{280, 1001, 70, 36, "规则"},
    SkinButtonFace{280, 1002, 70, 36, "设置"},
    SkinButtonFace{280, 1003, 70, 36, "帮助"},
    SkinButtonFace{280, 1004, 70, 36, "退出"},
    SkinButtonFace{309, 310, 50, 25, "100分"},
    SkinButtonFace{309, 311, 50, 25, "80分"},
    SkinButtonFace{309, 312, 50, 25, "60分"},
    SkinButtonFace{309, 313, 50, 25, "40分"},
    SkinButtonFace{309, 314, 76, 29, "不叫"},
    SkinButtonFace{309, 315, 76, 29, "叫分"},
    SkinButtonFace{309, 316, 17, 9, "▲"},
    SkinButtonFace{309, 317, 17, 9, "▼"},
};

// The four frames share one size, 295 by 28, so each can replace the last in place. Names carry
// their extension here, unlike those in kImages.
constexpr std::array kSkin1Pictures{
    SkinPicture{"waitsolo0.png", 295, 28, "waiting animation, frame 1"},
    SkinPicture{"waitsolo1.png", 295, 28, "waiting animation, frame 2"},
    SkinPicture{"waitsolo2.png", 295, 28, "waiting animation, frame 3"},
    SkinPicture{"waitsolo3.png", 295, 28, "waiting animation, frame 4"},
    SkinPicture{"phone_erweima.png", 180, 255, "the phone around the QR code"},
};

}  // namespace

std::span<const SkinImage> SkinImages() { return kImages; }
std::span<const SkinButtonFace> SkinButtonFaces() { return kButtonFaces; }
std::span<const SkinPicture> Skin1Pictures() { return kSkin1Pictures; }

}  // namespace res
