// The dialog templates: the controls each window's code addresses, all inside their dialog,
// and pictures of the dialogs built from them under skin1.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/dialog_builder.h"
#include "platform/ui/skin_library.h"
#include "res/dialog_templates.h"
#include "support/ui_harness.h"

namespace {

TEST(DialogTemplates, HoldTheControlsTheirWindowsAddress) {
    // Dialog id to the control ids its window uses. An empty list means that the dialog must hold
    // no addressed control, though it may hold unaddressed statics.
    const std::map<int, std::vector<int>> addressed{
        {132, {135}},
        {140, {1046, 1047, 1048, 1049, 1050, 1055, 1056, 1057, 1058, 1068, 1090, 1091, 1092, 1093, 1094, 1095,
               1096, 1110}},
        {141, {133, 1001, 1002, 1003, 1004}},
        {142, {1008, 1009}},
        {143, {1, 2, 1010, 1011, 1012}},
        {144, {}},
        {145, {1, 2, 1032, 1046, 1067}},
        {146, {1034, 1035, 1040, 1042, 1043, 1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054,
               1055, 1056}},
        {147, {1005}},
        {148, {1015, 1016, 1017, 1018}},
        {259, {}},
        {265, {1089}},
        {266, {1071}},
        {275, {1043, 1051, 1052, 1053, 1054, 1055, 1069, 1070}},
        {280, {1001, 1002, 1003, 1004}},
        {288, {1079, 1080, 1083, 1086, 1087, 1088}},
        {289, {1, 2, 1084, 1085}},
        {309, {310, 311, 312, 313, 314, 315, 316, 317}},
    };
    // Equal counts, together with the lookups in the loop, make the match one to one: each
    // template's id is in the map, and none occurs twice.
    ASSERT_EQ(res::DialogTemplates().size(), addressed.size());
    for (const platform::DialogTemplate& dialog : res::DialogTemplates()) {
        SCOPED_TRACE(dialog.id);
        ASSERT_TRUE(addressed.count(dialog.id));
        // Compares addresses, so a second template with the same id fails here: the lookup can
        // return only one of them.
        EXPECT_EQ(res::FindDialogTemplate(dialog.id), &dialog);
        std::set<int> ids;
        for (const platform::DialogControl& control : dialog.controls) {
            SCOPED_TRACE(control.id);
            // Several statics may share this id because nobody looks them up, so it is kept out of
            // both the repeat check and the set.
            if (control.id != res::kUnaddressedStatic) {
                EXPECT_TRUE(ids.insert(control.id).second) << "ids repeat";
            }
            // Controls and dialog are measured in the same dialog units. A control may touch the
            // right or bottom edge but not pass it.
            EXPECT_GE(control.rect.x, 0);
            EXPECT_GE(control.rect.y, 0);
            EXPECT_LE(control.rect.x + control.rect.width, dialog.width);
            EXPECT_LE(control.rect.y + control.rect.height, dialog.height);
        }
        // Comparing whole sets fails both for a control that is missing and for one that is not
        // listed above.
        EXPECT_EQ(ids, std::set<int>(addressed.at(dialog.id).begin(), addressed.at(dialog.id).end()));
    }
    EXPECT_EQ(res::FindDialogTemplate(244), nullptr);  // in the script, used by no window
}

TEST(DialogTemplates, TheirWindowsTextsAndSizes) {
    const struct {
        int dialog;
        int control;
        const char* text;
    } texts[] = {
        {143, 1, "确定"}, {143, 2, "取消"}, {143, 1011, "10"}, {145, 1032, "打牌时保持安静"},
        {145, 1067, "不接受看牌请求"}, {146, 1034, "关闭"}, {146, 1035, "刷新"}, {148, 1017, "同意"},
        {148, 1018, "拒绝"}, {288, 1088, "请求\r\n退出"}, {288, 1080, "同意"}, {288, 1083, "拒绝"},
        {289, 1085, "请求退出"}, {289, 1, "强行退出"}, {289, 2, "继续游戏"}, {280, 1001, "规则"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(testing::Message() << t.dialog << "." << t.control);
        const platform::DialogTemplate* dialog = res::FindDialogTemplate(t.dialog);
        ASSERT_NE(dialog, nullptr);
        // Takes the first control with the id, which is enough as the ids do not repeat within a
        // dialog.
        const auto it = std::find_if(dialog->controls.begin(), dialog->controls.end(),
                                     [&](const platform::DialogControl& c) { return c.id == t.control; });
        // An ASSERT, since the line after it dereferences the iterator.
        ASSERT_NE(it, dialog->controls.end());
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(it->text, t.text);
    }
    const struct {
        int dialog;
        const char* caption;
        // The size in pixels after conversion, not the dialog units stored in the template.
        QSize pixels;
    } windows[] = {{143, "游戏", {270, 120}}, {145, "设置", {270, 159}}, {146, "详细信息", {318, 240}},
                   {148, "", {161, 80}},     {275, "叫主", {246, 165}}, {288, "", {200, 105}},
                   {289, "请求退出", {330, 150}}, {309, "", {474, 233}}, {265, "", {230, 386}}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.dialog);
        const platform::DialogTemplate* dialog = res::FindDialogTemplate(w.dialog);
        EXPECT_STREQ(dialog->caption, w.caption);
        // Width and height go through separate functions because a horizontal and a vertical
        // dialog unit are of different length.
        EXPECT_EQ(QSize(platform::DialogXToPixels(dialog->width), platform::DialogYToPixels(dialog->height)),
                  w.pixels);
    }
}

TEST(DialogTemplates, BuiltUnderSkin1) {
    // The skin must be loaded before the dialogs are built and shown. A result other than 1 ends
    // the test, as pictures without the skin would show nothing useful.
    ASSERT_EQ(platform::skinppLoadSkin(WYD_SKINS_DIR "/skin1/skin.ini", 1), 1);
    for (int id : {143, 145, 146, 148, 275, 280, 288, 289}) {
        SCOPED_TRACE(id);
        QDialog dialog;
        platform::BuildDialog(dialog, *res::FindDialogTemplate(id));
        // Among the templates only 143 has control 1010, so for the other dialogs the lookup finds
        // no label and their texts stay as built.
        if (auto* message = platform::FindControl<QLabel>(dialog, 1010))
            message->setText(QStringLiteral("游戏还没有结束，现在退出要扣你分，还要扣你银子。确定退出吗？"));
        dialog.show();
        // One picture for each id, such as dialog_143, taken while the dialog is shown.
        testing_support::SaveScreenshot(dialog, "dialog_" + std::to_string(id));
    }
    // The skin is global state, so it is unloaded for the tests that follow.
    platform::skinppUnloadSkin();
}

}  // namespace
