/*
 * Exercises the menu tree, the resource reader that fills it, and the pure functions behind its
 * look, without opening a window. Resource bytes are written in memory, loaded into a
 * COwnerDrawMenu, and the resulting levels are then searched, changed and read back through their
 * item records. A made-up text measure replaces font metrics, so padding can be worked out by
 * hand. The later tests feed sizes, colours, version numbers, pixels and malformed text straight
 * to the helper functions.
 */
#include "controls/owner_draw_menu.h"

#include <gtest/gtest.h>

#include "controls/menu_look.h"
#include "controls/menu_template.h"
#include "controls/wide_text.h"
#include "tests/controls/menu_template_bytes.h"

namespace {

using testing_support::MenuTemplateBytes;

// 7 pixels a letter, 3 a space: padding then takes many spaces, as with a real font.
int FixedWidth(std::u16string_view text) {
    // Being a plain function of the characters, this gives the same padding on machines with
    // different fonts.
    int width = 0;
    for (char16_t c : text) width += c == u' ' || c == u'\t' ? 3 : 7;
    return width;
}

MenuIcon SolidIcon(uint32_t argb, int size = 16) {
    // The pixels are 0xAARRGGBB, so the top byte FF in the callers' colours makes them opaque.
    return {size, size, std::vector<uint32_t>(size_t(size * size), argb)};
}

MenuImageList Portraits() {
    MenuImageList list;
    list.images = {SolidIcon(0xFFFF0000u), SolidIcon(0xFF00FF00u)};
    return list;
}

// File, Edit and a nested Edit > Find pop-up; command 7 stands in File and in Find.
std::vector<uint8_t> NestedMenuBytes() {
    // MF_END closes the level it stands in. A pop-up's items follow it directly, so the Close that
    // ends File returns the reader to the top level, where Edit comes next. Edit and Find carry
    // the flag because they are last in their own levels.
    return MenuTemplateBytes()
        .Popup(0, u"File")
        .Item(0, 1, u"Open\tF3")
        .Item(0, 2, u"Properties")
        .Item(0, 0, u"")
        .Item(MF_END, 7, u"Close")
        .Popup(MF_END, u"Edit")
        .Item(MF_GRAYED, 3, u"Undo\tCtrl+Z")
        .Popup(MF_END, u"Find")
        .Item(0, 4, u"Next")
        .Item(MF_END, 7, u"Close")
        .Bytes();
}

// The levels are reached through pointers from GetSubMenu, so File(), Edit() and Find() look them
// up afresh at each call. A test that removes a pop-up must not keep a reference to it from
// before.
class OwnerDrawMenuTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(menu.LoadMenu(NestedMenuBytes())); }
    COwnerDrawMenu menu{FixedWidth};
    COwnerDrawMenu& File() { return *menu.GetSubMenu(0); }
    COwnerDrawMenu& Edit() { return *menu.GetSubMenu(1); }
    COwnerDrawMenu& Find() { return *Edit().GetSubMenu(1); }
    std::string Text(COwnerDrawMenu& m, int position) { return m.GetItemRecord(position)->GetText(); }
};

TEST_F(OwnerDrawMenuTest, LoadsTheLevelsWithOnlySubMenusOwnerDrawn) {
    ASSERT_EQ(menu.GetMenuItemCount(), 2);
    EXPECT_EQ(File().GetMenuItemCount(), 4);
    EXPECT_EQ(Edit().GetMenuItemCount(), 2);
    EXPECT_EQ(Find().GetMenuItemCount(), 2);
    // The mask leaves just the two flags of interest: a top-level entry is a pop-up but is not
    // owner-drawn, unlike the items below it.
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & (MF_OWNERDRAW | MF_POPUP), unsigned{MF_POPUP});
    EXPECT_EQ(Text(menu, 1), "Edit");
    EXPECT_TRUE(File().GetMenuState(1, MF_BYPOSITION) & MF_OWNERDRAW);
    EXPECT_TRUE(File().GetMenuState(2, MF_BYPOSITION) & MF_SEPARATOR);  // id 0
    EXPECT_TRUE(Edit().GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_EQ(Edit().GetMenuItemID(1), 0xFFFFFFFFu);  // a pop-up
    EXPECT_EQ(Find().GetMenuItemID(0), 4u);
    EXPECT_EQ(menu.GetSubMenu(2), nullptr);
}

TEST_F(OwnerDrawMenuTest, AcceleratorsLineUpBehindTheWidestLabelAndASpace) {
    // 'Properties' and a space: 73 pixels; 'Open' is 28, so 15 spaces of 3 pixels follow it.
    EXPECT_EQ(Text(File(), 0), "Open" + std::string(15, ' ') + "\tF3");
    EXPECT_EQ(Text(File(), 1), "Properties");  // no tab: unchanged
    // The pop-up's label takes part in the width too: 'Find' and a space are 28 + 3 = 31 pixels,
    // 'Undo' is 28, so one space fills the gap.
    EXPECT_EQ(Text(Edit(), 0), "Undo \tCtrl+Z");  // as wide as "Find " with one space

    // With several tabs the label ends at the first and the accelerator starts after the last; the
    // 'as' between them is in neither part.
    const MenuTextParts parts = SplitMenuText(u"Save\tas\tCtrl+S");
    EXPECT_EQ(parts.label, u"Save");
    EXPECT_EQ(parts.accelerator, u"Ctrl+S");
    EXPECT_EQ(SplitMenuText(u"Plain").accelerator, u"");
}

TEST_F(OwnerDrawMenuTest, FindsDepthFirstAndModifiesEveryItemOfACommand) {
    int position = -1;
    // File comes before Edit at the top level, so its Close at position 3 is met before the one
    // nested in Find.
    EXPECT_EQ(menu.FindMenuOf(7, &position), &File());
    EXPECT_EQ(position, 3);
    // Places listed here are passed over. That is how a search for a repeated command moves on to
    // its next holder instead of answering the first one again.
    COwnerDrawMenu::FoundItems found{{&File(), 3}};
    EXPECT_EQ(menu.FindNextMenuOf(7, &position, found), &Find());
    EXPECT_EQ(position, 1);

    const MenuImageList portraits = Portraits();
    // One call on the root reaches both holders of command 7. Image index 1 is the green portrait,
    // hence 0xFF00FF00 below.
    EXPECT_TRUE(menu.ModifyItemA(std::string_view("关闭"), 7, &portraits, 1));
    for (COwnerDrawMenu* m : {&File(), &Find()}) {
        const int at = m == &File() ? 3 : 1;
        const MenuItemRecord& record = *m->GetItemRecord(at);
        EXPECT_EQ(record.GetText(), "关闭");
        ASSERT_NE(record.Icon(), nullptr);
        EXPECT_EQ(record.Icon()->argb.front(), 0xFF00FF00u);
        EXPECT_EQ(record.imageSourceId, 0);
    }
    // No image list takes the icon away; no text keeps the text.
    EXPECT_TRUE(menu.ModifyItemW(std::nullopt, 7, nullptr, 0));
    EXPECT_EQ(File().GetItemRecord(3)->Icon(), nullptr);
    EXPECT_EQ(Text(Find(), 1), "关闭");
    // A bad index leaves no image either.
    EXPECT_TRUE(menu.ModifyItemW(u"x", 4, &portraits, 5));
    EXPECT_EQ(Find().GetItemRecord(0)->Icon(), nullptr);
}

TEST_F(OwnerDrawMenuTest, UnknownCommandsAreRefusedWithoutChangingAnything) {
    EXPECT_FALSE(menu.RemoveItem(999, MF_BYCOMMAND));
    // A false answer alone would not show that the tree is intact, so the item counts are compared
    // at the end of the test.
    EXPECT_FALSE(menu.ModifyItemA(std::string_view("x"), 999, nullptr, 0));
    EXPECT_FALSE(menu.SetItemText(999, "x", MF_BYCOMMAND));
    EXPECT_FALSE(menu.InsertItemA(999, 0, 5, "x"));
    // File has positions 0 to 3, so 4 is the first one past its end.
    EXPECT_FALSE(File().RemoveItem(4, MF_BYPOSITION));
    EXPECT_FALSE(File().SetItemText(4, "x", MF_BYPOSITION));
    EXPECT_EQ(menu.EnableMenuItem(999, MF_GRAYED), 0xFFFFFFFFu);
    EXPECT_EQ(File().GetMenuItemCount(), 4);
    EXPECT_EQ(Find().GetMenuItemCount(), 2);
    EXPECT_EQ(menu.GetMenuItemCount(), 2);
}

TEST_F(OwnerDrawMenuTest, RemovingAPopupFreesItsSubTree) {
    EXPECT_TRUE(Edit().RemoveItem(1, MF_BYPOSITION));
    EXPECT_EQ(Edit().GetMenuItemCount(), 1);
    // Starts at 0 so that the -1 expected after a failed search must have been written by the
    // search itself.
    int position = 0;
    EXPECT_EQ(menu.FindMenuOf(4, &position), nullptr);
    EXPECT_EQ(position, -1);
    EXPECT_EQ(menu.FindMenuOf(7, &position), &File());

    // Find went with its pop-up, so File's Close is now the one item left with command 7, and File
    // drops from four items to three.
    EXPECT_TRUE(menu.RemoveItem(7, MF_BYCOMMAND));  // by command, in whichever menu holds it
    EXPECT_EQ(File().GetMenuItemCount(), 3);
    EXPECT_TRUE(menu.RemoveItem(1, MF_BYPOSITION));
    EXPECT_EQ(menu.GetMenuItemCount(), 1);
}

TEST_F(OwnerDrawMenuTest, InsertsBeforeACommandAndByPosition) {
    // As the silver room moves its item: removed, then inserted again before another.
    EXPECT_TRUE(menu.InsertItemA(2, MF_BYCOMMAND, 9, "Save"));
    // Command 2 stood at position 1; the new item takes that place and pushes it to 2. The call
    // was made on the root, yet the item lands in File, where the command is.
    EXPECT_EQ(Text(File(), 1), "Save");
    EXPECT_TRUE(File().GetMenuState(1, MF_BYPOSITION) & MF_OWNERDRAW);
    // Position 0xFFFFFFFF means the end: File has five items by now, so the new one gets position
    // 5.
    EXPECT_TRUE(File().InsertItemA(0xFFFFFFFFu, MF_BYPOSITION, 10, "Last"));
    EXPECT_EQ(Text(File(), 5), "Last");
    EXPECT_TRUE(File().InsertItemW(0, MF_BYPOSITION | MF_CHECKED, 11, u"First"));
    EXPECT_EQ(File().GetMenuItemID(0), 11u);
    // The answer is the state before the change, so unchecking a checked item gives MF_CHECKED.
    // Likewise, disabling an enabled item on the next line gives 0.
    EXPECT_EQ(File().CheckMenuItem(11, MF_UNCHECKED), unsigned{MF_CHECKED});
    EXPECT_EQ(File().EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED), 0u);
    EXPECT_TRUE(File().GetMenuState(11, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(OwnerDrawMenuTest, PopupsAppendedByTheOwnerJoinTheTree) {
    auto sub = std::make_unique<COwnerDrawMenu>(FixedWidth);
    sub->AppendItemA(0, 20001, "skin1");
    // Ownership moves into the tree here and sub is empty afterwards, so the test reaches the
    // pop-up through GetSubMenu(2) from now on.
    EXPECT_TRUE(menu.AppendItemA(0, std::move(sub), "Skins"));
    int position = -1;
    EXPECT_EQ(menu.FindMenuOf(20001, &position), menu.GetSubMenu(2));
    EXPECT_TRUE(menu.SetItemText(20001, "皮肤一", MF_BYCOMMAND));
    EXPECT_EQ(Text(*menu.GetSubMenu(2), 0), "皮肤一");
    menu.DestroyMenu();
    EXPECT_EQ(menu.GetMenuItemCount(), 0);
}

TEST(MenuTemplateTest, ReadsTheStandardLayout) {
    const std::vector<uint8_t> bytes = MenuTemplateBytes().Popup(MF_END, u"P").Item(MF_END | MF_CHECKED, 0x1234, u"好").Bytes();
    // Words are little-endian, after a four-byte header. 0x90 is MF_END (0x80) with MF_POPUP
    // (0x10), and a pop-up has no id word, so its text follows at once. 0x88 is MF_END with
    // MF_CHECKED (0x08), then come the id 0x1234 as 34 12, the character U+597D as 7D 59, and the
    // closing zero word.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 0, 0x90, 0, 'P', 0, 0, 0, 0x88, 0, 0x34, 0x12, 0x7D, 0x59, 0, 0}));
    const auto items = ReadMenuTemplate(bytes);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[1].id, 0x1234u);
    EXPECT_EQ((*items)[1].text, u"好");

    // The offset word moves the items; what follows the last level is not read.
    std::vector<uint8_t> shifted = {0, 0, 2, 0, 0xEE, 0xEE};
    // The original four-byte header is left out, since the new one with offset 2 takes its place;
    // the two 0xEE bytes are what the offset skips.
    shifted.insert(shifted.end(), bytes.begin() + 4, bytes.end());
    shifted.push_back(0xFF);
    EXPECT_TRUE(ReadMenuTemplate(shifted));
}

TEST(MenuTemplateTest, RefusesTemplatesThatRunPastTheirEndOrNeverEnd) {
    const std::vector<uint8_t> good = MenuTemplateBytes().Popup(MF_END, u"P").Item(MF_END, 1, u"Item").Bytes();
    std::vector<std::pair<const char*, std::vector<uint8_t>>> bad = {
        {"empty", {}},
        {"header only", {0, 0, 0, 0}},
        {"offset past the end", {0, 0, 0xFF, 0xFF}},
        {"no last item", MenuTemplateBytes().Popup(MF_END, u"P").Item(0, 1, u"a").Item(0, 2, u"b").Bytes()},
        {"inner level ends, outer never", MenuTemplateBytes().Popup(0, u"P").Item(MF_END, 1, u"a").Bytes()},
    };
    // Tries every proper prefix of a good template, so the data stops once inside each header
    // word, flag, id and text. Length 0 is already in the table.
    for (size_t cut = 1; cut < good.size(); ++cut)
        bad.emplace_back("cut short", std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(cut)));
    MenuTemplateBytes deep;
    // The item at the bottom is a level of its own: this many pop-ups make one level more than the
    // limit, while the template at the end of the test, with one pop-up fewer, just fits.
    for (int i = 0; i < kMaxMenuTemplateDepth; ++i) deep.Popup(MF_END, u"P");
    deep.Item(MF_END, 1, u"a");
    bad.emplace_back("nested too deep", deep.Bytes());
    for (const auto& [what, bytes] : bad) {
        SCOPED_TRACE(testing::Message() << what << " " << bytes.size());
        EXPECT_FALSE(ReadMenuTemplate(bytes));
        COwnerDrawMenu menu(FixedWidth);
        // An item put in beforehand shows that a refused template still empties the menu rather
        // than leaving the old content.
        menu.AppendItemA(0, 1, "left over");
        EXPECT_FALSE(menu.LoadMenu(bytes));
        EXPECT_EQ(menu.GetMenuItemCount(), 0);
    }
    MenuTemplateBytes deepest;
    for (int i = 0; i < kMaxMenuTemplateDepth - 1; ++i) deepest.Popup(MF_END, u"P");
    deepest.Item(MF_END, 1, u"a");
    EXPECT_TRUE(ReadMenuTemplate(deepest.Bytes()));
}

TEST(MenuLookTest, TheLookFollowsTheColours) {
    const controls::DisplayDepth trueColour;
    const platform::ColorRef grey = platform::Rgb(240, 240, 240), white = platform::Rgb(255, 255, 255);
    EXPECT_EQ(ChooseMenuLook(trueColour, true, grey, grey), MenuLook::Classic);
    EXPECT_EQ(ChooseMenuLook(trueColour, true, grey, white), MenuLook::Flat);  // menu colour made white
    EXPECT_EQ(ChooseMenuLook(trueColour, false, grey, white), MenuLook::Classic);  // old shells: the menu colour
    EXPECT_EQ(ChooseMenuLook({8, 1, true}, true, grey, white), MenuLook::Classic);  // palette display

    const FlatMenuColors flat = FlatMenuColorsOf(grey, white, platform::Rgb(0, 120, 215), 0x808080);
    EXPECT_EQ(flat.gutter, grey);
    EXPECT_EQ(flat.background, white);
    EXPECT_EQ(flat.selection, platform::Rgb(178, 214, 243));  // trunc(0.7 x (255 - c) + c)
    // The same formula with 0.85: 0.85 x 255 = 216.75 gives 216, 120 + 0.85 x 135 = 234.75 gives
    // 234, and 215 + 0.85 x 40 = 249.
    EXPECT_EQ(flat.checkFill, platform::Rgb(216, 234, 249));
    EXPECT_EQ(flat.disabledText, 0x808080u);
    // With equal face and menu colours the gutter would vanish into the background, so other
    // shades are expected: a white background, a lightened gutter and a lighter disabled text.
    const FlatMenuColors same = FlatMenuColorsOf(grey, grey, platform::Rgb(0, 120, 215), 0x808080);
    EXPECT_EQ(same.gutter, platform::Rgb(245, 245, 245));
    EXPECT_EQ(same.background, white);
    EXPECT_EQ(same.disabledText, platform::Rgb(197, 197, 197));
    // Factors of 0 and above 1 leave the colour as it is; exactly 1 reaches white.
    EXPECT_EQ(LightenColor(0x102030, 0.0), 0x102030u);
    EXPECT_EQ(LightenColor(0x102030, 1.5), 0x102030u);
    EXPECT_EQ(LightenColor(0x102030, 1.0), 0xFFFFFFu);
}

TEST(MenuLookTest, ItemSizesAndTheIconRow) {
    EXPECT_EQ(MeasureMenuItem(true, 50, 16, 15, 0), (controls::Size{0, 9}));
    // The width is the text, two icon widths and one pixel: 50 + 2 x 16 + 1 = 83. The height is
    // the icon's plus 4. In the next case the last argument adds its 10 pixels: 50 + 64 + 1 + 10 =
    // 125.
    EXPECT_EQ(MeasureMenuItem(false, 50, 16, 15, 0), (controls::Size{83, 19}));
    EXPECT_EQ(MeasureMenuItem(false, 50, 32, 32, 10), (controls::Size{125, 36}));
    EXPECT_EQ(MenuIconDy(19, 15), 0);  // the icon's top 2 pixels below the item's
    // Half the spare height less the 2 pixels already given: (30 - 15) / 2 = 7, then 7 - 2 = 5. An
    // item lower than its icon gives 0, not a negative shift.
    EXPECT_EQ(MenuIconDy(30, 15), 5);
    EXPECT_EQ(MenuIconDy(10, 15), 0);
    // The tick is seven columns, one pixel wide and three high. From the first column to the third
    // it drops two pixels, and by the last it has risen four.
    const std::vector<controls::Rect> tick = TickStrokes(10, 20);
    ASSERT_EQ(tick.size(), 7u);
    EXPECT_EQ(tick[0], (controls::Rect{10, 22, 11, 25}));
    EXPECT_EQ(tick[2], (controls::Rect{12, 24, 13, 27}));
    EXPECT_EQ(tick[6], (controls::Rect{16, 20, 17, 23}));
    EXPECT_EQ(RadioMark(5, 4), (controls::Rect{5, 4, 11, 10}));
}

TEST(MenuLookTest, VersionClassesOfTheShell) {
    platform::OsVersionReport report;
    // A report with no version numbers counts as class 2, the same as NT 3.51 below.
    EXPECT_EQ(WindowsVersionClassOf(report), 2);  // unreadable
    report.plain = platform::VersionNumbers{platform::kPlatformNt, 10, 0, 19045};
    EXPECT_EQ(WindowsVersionClassOf(report), 3);
    report.plain = platform::VersionNumbers{platform::kPlatformNt, 3, 51, 1057};
    EXPECT_EQ(WindowsVersionClassOf(report), 2);
    report.plain = platform::VersionNumbers{platform::kPlatformWin9x, 4, 10, 0};
    EXPECT_EQ(WindowsVersionClassOf(report), 1);
    report.plain = platform::VersionNumbers{platform::kPlatformWin32s, 3, 1, 0};
    EXPECT_EQ(WindowsVersionClassOf(report), 0);
    EXPECT_TRUE(IsNewShell());  // this system reports NT 10
}

TEST(MenuImageTest, MasksAndEmbossedPixels) {
    MenuIcon bitmap{2, 1, {0xFFC0C0C0u, 0xFF102030u}};
    // A pixel matching the mask colour becomes 0, which is fully transparent; the others keep
    // their value.
    EXPECT_EQ(MaskedBitmap(bitmap, 0xC0C0C0).argb, (std::vector<uint32_t>{0, 0xFF102030u}));
    COwnerDrawMenu menu(FixedWidth);
    MenuImageList list;
    EXPECT_TRUE(menu.AddImage(list, bitmap, platform::Rgb(0x10, 0x20, 0x30)));  // the face colour masks
    EXPECT_EQ(list.images[0].argb, (std::vector<uint32_t>{0xFFC0C0C0u, 0}));
    // From here the colour passed to AddImage no longer decides: the light grey pixel is cleared
    // although 0 is passed. Icon mode, set next, leaves the pixels untouched even with this flag
    // still on.
    menu.SetOwnMask(true);
    EXPECT_TRUE(menu.AddImage(list, bitmap, 0));
    EXPECT_EQ(list.images[1].argb.front(), 0u);
    menu.SetIconMode(true);
    EXPECT_TRUE(menu.AddImage(list, bitmap, 0));
    EXPECT_EQ(list.images[2].argb, bitmap.argb);
    EXPECT_FALSE(menu.AddImage(list, MenuIcon{}, 0));

    // Over the menu colour, the clear pixel and the face- and highlight-coloured ones drop out.
    const MenuIcon icon{4, 1, {0x00000000u, 0xFFF0F0F0u, 0xFFFFFFFFu, 0xFF000080u}};
    const std::vector<bool> drawn =
        EmbossedPixels(icon, platform::Rgb(240, 240, 240), platform::Rgb(240, 240, 240), platform::Rgb(255, 255, 255));
    EXPECT_EQ(drawn, (std::vector<bool>{false, false, false, true}));
}

TEST(WideTextTest, RoundTripsAndReplacesMalformedInput) {
    const std::string text = "详细信息 ok 🂡";
    // The playing card lies beyond U+FFFF, so it needs a surrogate pair in UTF-16 and four bytes
    // in UTF-8.
    EXPECT_EQ(controls::Utf16ToUtf8(controls::Utf8ToUtf16(text)), text);
    EXPECT_EQ(controls::Utf8ToUtf16("\xC3\xA9"), u"\u00E9");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(controls::Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(controls::Utf8ToUtf16("\xE4\xBD"), u"\uFFFD");  // cut short
    EXPECT_EQ(controls::Utf8ToUtf16("\xC0\x80"), u"\uFFFD");  // overlong
    // Half a surrogate pair has no UTF-8 form, so U+FFFD is written, as the bytes EF BF BD.
    EXPECT_EQ(controls::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
