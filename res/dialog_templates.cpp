/*
 * Describes the program's dialogs as constant tables. Small helpers build one control each, an
 * array gathers the controls of a dialog, and kTemplates joins them to the dialog's id, caption,
 * size and style for FindDialogTemplate to search. The tables are compile-time constants with
 * static storage, so there is no setup order to respect and the returned pointers and spans stay
 * valid until the program ends.
 */
#include "res/dialog_templates.h"

#include <algorithm>
#include <array>

namespace res {
namespace {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogRect;
using platform::DialogTemplate;
using platform::kControlCentered;
using platform::kControlDefault;
using platform::kControlDisabled;
using platform::kControlHidden;
using platform::kControlMultiLine;
using platform::kControlReadOnly;
using platform::kDialogCaption;
using platform::kDialogChild;
using platform::kDialogPopup;

// All rectangles below are in dialog units: 2 units are 3 pixels either way.
constexpr DialogControl Button(int id, DialogRect r, const char* text, unsigned style = 0) {
    // The rectangle is x, y, width, height. A control id is meaningful only within its template:
    // 1046 is a button in 140 and 145 but an edit in 146, and 1001 to 1004 occur in both 141 and
    // 280. Ids 1 and 2 are the standard OK and Cancel of Windows dialogs; in 289 they stand for
    // leaving by force and playing on.
    return {id, ControlKind::PushButton, r, style, text};
}
constexpr DialogControl Hidden(int id, int width, int height) {
    // Position 0, 0 is only a start value, but the size matches the skin: 56 by 16 units for 1056
    // give 84 by 24 pixels, the cell size of its face in res/skin_contents.cpp.
    return {id, ControlKind::PushButton, {0, 0, width, height}, kControlHidden, ""};
}
constexpr DialogControl Check(int id, DialogRect r, const char* text) {
    return {id, ControlKind::CheckBox, r, 0, text};
}
constexpr DialogControl Group(DialogRect r, const char* text) {
    // The frame has no link to the controls inside it; only the coordinates make it enclose them.
    // In 145 it spans y 6 to 78, the last check box ends at 68 and the buttons begin at 86,
    // outside.
    return {kUnaddressedStatic, ControlKind::GroupBox, r, 0, text};
}
constexpr DialogControl Text(int id, DialogRect r, const char* text, unsigned style = 0) {
    // A static that starts empty needs an id of its own, or code could not single it out to fill
    // it; fixed wording can use Label.
    return {id, ControlKind::Static, r, style, text};
}
constexpr DialogControl Label(DialogRect r, const char* text) { return Text(kUnaddressedStatic, r, text); }
// Holds only the place for an image: 22 by 22 units make 33 by 33 pixels, room for a 32-pixel
// portrait.
constexpr DialogControl Picture(int id, DialogRect r) { return {id, ControlKind::Picture, r, 0, ""}; }
constexpr DialogControl Edit(int id, DialogRect r, unsigned style = 0) {
    return {id, ControlKind::Edit, r, style, ""};
}

// 132: the advert pane; the browser fills it in place of the placeholder.
constexpr std::array kAdvert{Text(135, {0, 0, 8, 8}, "", kControlHidden)};

// 140: the table pane. Its buttons start hidden; the pane places them and the skin draws
// their faces.
constexpr std::array kTable{
    Hidden(1046, 47, 20), Hidden(1047, 47, 20), Hidden(1048, 47, 20), Hidden(1049, 19, 25),
    Hidden(1050, 19, 25), Hidden(1055, 43, 18), Hidden(1056, 56, 16), Hidden(1057, 43, 18),
    Hidden(1058, 43, 18), Hidden(1068, 43, 18), Hidden(1090, 19, 25), Hidden(1091, 19, 25),
    Hidden(1092, 19, 25), Hidden(1093, 19, 25), Hidden(1094, 13, 11), Hidden(1095, 40, 15),
    Hidden(1096, 56, 49), Hidden(1110, 43, 18),
};

// 141: the dialog bar.
constexpr std::array kDialogBar{
    Text(133, {4, 2, 150, 29}, ""),
    Button(1001, {160, 4, 47, 24}, "规则"),
    Button(1002, {210, 4, 47, 24}, "设置"),
    Button(1003, {260, 4, 47, 24}, "帮助"),
    Button(1004, {310, 4, 47, 24}, "退出"),
};

// 142: the status dialog: the text over the busy bar.
constexpr std::array kStatus{
    Text(1009, {8, 10, 184, 12}, "", kControlCentered),
    Text(1008, {20, 32, 160, 6}, ""),
};

// 143: the countdown message box.
constexpr std::array kMessageBox{
    Picture(1012, {10, 10, 22, 22}),
    Text(1010, {40, 10, 130, 36}, ""),
    Text(1011, {150, 62, 20, 10}, "10", kControlCentered),
    Button(1, {40, 58, 48, 16}, "确定", kControlDefault),
    Button(2, {96, 58, 48, 16}, "取消"),
};

// 145: the game's settings.
constexpr std::array kSettings{
    Group({7, 6, 166, 72}, "打牌设置"),
    Check(1032, {17, 20, 140, 10}, "打牌时保持安静"),
    Label({17, 39, 40, 10}, "庄家标记"),
    Button(1046, {60, 36, 40, 14}, ""),
    Check(1067, {17, 58, 140, 10}, "不接受看牌请求"),
    Button(1, {66, 86, 50, 14}, "确定", kControlDefault),
    Button(2, {123, 86, 50, 14}, "取消"),
};

// 146: a player's details; the portrait is painted at (10, 4) pixels.
constexpr unsigned kShown = kControlReadOnly;
// Labels sit 2 units lower than the edit they name, and rows are 16 units apart from y 30 on. A
// 32-pixel portrait at x 10 ends at pixel 42, or 28 units, so the first row starts at 36 to clear
// it. The ids do not follow the screen order (1043, 1044, 1047, 1049 and so on), so a field has to
// be found by id, not by position.
constexpr std::array kDetails{
    Label({36, 6, 22, 10}, "昵称"),       Edit(1040, {60, 4, 70, 12}, kShown),
    Edit(1042, {134, 4, 70, 12}, kShown),
    Label({8, 32, 34, 10}, "财富等级"),   Edit(1043, {44, 30, 58, 12}, kShown),
    Label({108, 32, 34, 10}, "银子"),     Edit(1044, {144, 30, 60, 12}, kShown),
    Label({8, 48, 34, 10}, "级别"),       Edit(1047, {44, 46, 58, 12}, kShown),
    Label({108, 48, 34, 10}, "积分"),     Edit(1049, {144, 46, 60, 12}, kShown),
    Label({8, 64, 34, 10}, "经验"),       Edit(1045, {44, 62, 58, 12}, kShown),
    Label({108, 64, 34, 10}, "断线率"),   Edit(1048, {144, 62, 60, 12}, kShown),
    Label({8, 80, 34, 10}, "网速"),       Edit(1046, {44, 78, 58, 12}, kShown),
    Label({108, 80, 34, 10}, "胜率"),     Edit(1053, {144, 78, 60, 12}, kShown),
    Label({8, 96, 10, 10}, "赢"),         Edit(1050, {20, 94, 40, 12}, kShown),
    Label({72, 96, 10, 10}, "输"),        Edit(1051, {84, 94, 40, 12}, kShown),
    Label({136, 96, 10, 10}, "和"),       Edit(1052, {148, 94, 56, 12}, kShown),
    Label({8, 112, 34, 10}, "我的好友"),  Edit(1054, {44, 110, 58, 12}, kShown),
    Label({108, 112, 34, 10}, "不受欢迎"), Edit(1055, {144, 110, 60, 12}, kShown),
    Label({8, 128, 34, 10}, "正在旁观"),  Edit(1056, {44, 126, 160, 12}, kShown),
    Text(1034, {150, 146, 20, 10}, "关闭"),
    Text(1035, {178, 146, 20, 10}, "刷新"),
};

// 147: the chat pane; the input box and the face button are made by the pane.
constexpr std::array kChat{
    DialogControl{1005, ControlKind::RichEdit, {0, 0, 200, 130}, kControlReadOnly, ""},
};

// 148: the card-view request toast, 160 x 80 pixels.
constexpr std::array kCardViewToast{
    Picture(1016, {5, 6, 22, 22}),
    Text(kUnaddressedStatic, {32, 6, 22, 20}, "请求\r\n看牌"),
    Text(1017, {60, 8, 18, 10}, "同意"),
    Text(1018, {82, 8, 18, 10}, "拒绝"),
    Text(1015, {5, 34, 96, 10}, ""),
};

// 265: the hand result; the button sits on the picture's foot.
constexpr std::array kResult{Button(1089, {57, 234, 37, 16}, "确定")};

// 266: the side panel's score board.
constexpr std::array kSidePanel{
    DialogControl{1071, ControlKind::ListView, {0, 16, 130, 88}, 0, ""},
};

// 275: the trump call, 250 x 190 pixels with its frame.
constexpr std::array kTrumpCall{
    Button(1055, {12, 8, 27, 27}, ""),
    Text(1070, {46, 14, 70, 12}, ""),
    Text(1043, {124, 14, 30, 12}, "", kControlCentered),
    Button(1051, {10, 48, 30, 30}, ""),
    Button(1052, {48, 48, 30, 30}, ""),
    Button(1053, {86, 48, 30, 30}, ""),
    Button(1054, {124, 48, 30, 30}, ""),
    Button(1069, {58, 88, 48, 16}, "确定", kControlDefault),
};

// 280: the operate pane's four commands.
constexpr std::array kOperate{
    Button(1001, {8, 9, 47, 24}, "规则"),
    Button(1002, {65, 9, 47, 24}, "设置"),
    Button(1003, {122, 9, 47, 24}, "帮助"),
    Button(1004, {179, 9, 47, 24}, "退出"),
};

// 288: the quit-request answer popup, 200 x 105 pixels.
constexpr std::array kQuitAnswer{
    Picture(1087, {5, 5, 22, 22}),
    Text(1088, {32, 5, 24, 20}, "请求\r\n退出"),
    Text(1080, {84, 7, 18, 10}, "同意"),
    Text(1083, {106, 7, 18, 10}, "拒绝"),
    Text(1079, {5, 30, 80, 10}, ""),
    Edit(1086, {5, 42, 123, 22}, kControlMultiLine | kControlReadOnly | kControlDisabled),
};

// 289: the quit request; the dialog places its buttons itself.
constexpr std::array kQuitRequest{
    Text(kUnaddressedStatic, {10, 6, 200, 30},
         "游戏还没结束，强退操作将扣除大量积分。输入理由请求其他玩家同意。（最多20个汉字，最多请求2次）"),
    Edit(1084, {10, 42, 200, 14}),
    Button(1085, {15, 77, 55, 17}, "请求退出"),
    Button(1, {85, 77, 53, 17}, "强行退出"),
    Button(2, {151, 77, 53, 17}, "继续游戏"),
};

// 309: the bid panel; the panel places its buttons and the skin gives their faces.
constexpr std::array kBidPanel{
    Button(310, {107, 100, 33, 17}, "", kControlDisabled),
    Button(311, {157, 100, 33, 17}, "", kControlDisabled),
    Button(312, {207, 100, 33, 17}, "", kControlDisabled),
    Button(313, {257, 100, 33, 17}, "", kControlDisabled),
    Button(314, {199, 128, 51, 19}, "", kControlDisabled),
    Button(315, {67, 128, 51, 19}, "", kControlDisabled),
    Button(316, {70, 99, 11, 6}, ""),
    Button(317, {70, 110, 11, 6}, ""),
};

constexpr std::array kTemplates{
    DialogTemplate{132, "", 160, 80, kDialogChild, kAdvert},
    DialogTemplate{140, "", 520, 400, kDialogChild, kTable},
    DialogTemplate{141, "", 400, 33, kDialogChild, kDialogBar},
    DialogTemplate{142, "", 200, 48, kDialogPopup, kStatus},
    DialogTemplate{143, "游戏", 180, 80, kDialogCaption, kMessageBox},
    DialogTemplate{144, "", 200, 130, kDialogChild, {}},
    DialogTemplate{145, "设置", 180, 106, kDialogCaption, kSettings},
    DialogTemplate{146, "详细信息", 212, 160, kDialogCaption, kDetails},
    DialogTemplate{147, "", 200, 150, kDialogChild, kChat},
    DialogTemplate{148, "", 107, 53, kDialogPopup, kCardViewToast},
    DialogTemplate{259, "", 200, 150, kDialogChild, {}},
    DialogTemplate{265, "", 153, 257, kDialogPopup, kResult},
    DialogTemplate{266, "", 130, 104, kDialogChild, kSidePanel},
    DialogTemplate{275, "叫主", 164, 110, kDialogCaption, kTrumpCall},
    DialogTemplate{280, "", 240, 33, kDialogChild, kOperate},
    DialogTemplate{288, "", 133, 70, kDialogPopup, kQuitAnswer},
    DialogTemplate{289, "请求退出", 220, 100, kDialogCaption, kQuitRequest},
    DialogTemplate{309, "", 316, 155, kDialogPopup, kBidPanel},
};

}  // namespace

std::span<const DialogTemplate> DialogTemplates() { return kTemplates; }

// A linear search, so the row order is free; with a duplicate id the first row would win. It
// compares template ids, not control ids: 1046 yields nullptr.
const DialogTemplate* FindDialogTemplate(int id) {
    const auto it = std::find_if(kTemplates.begin(), kTemplates.end(),
                                 [id](const DialogTemplate& t) { return t.id == id; });
    // The pointer leads into the static table, so the caller must not delete it.
    return it == kTemplates.end() ? nullptr : &*it;
}

}  // namespace res
