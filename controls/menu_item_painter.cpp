/*
 * Measures and paints one item of an owner-drawn menu. PaintMenuItem gathers what the item shows
 * into an Item, clips to the item's rectangle and hands both to the classic or the flat painter.
 * The two painters share the helpers for images, check marks, text, separators and submenu arrows,
 * and differ in the boxes and fills around them. System colours are asked for again at each
 * painting, so the look can change from one painting to the next. Measuring takes the icon size
 * from the same menu as painting does.
 */
#include "controls/menu_item_painter.h"

#include <QFontMetrics>
#include <QImage>

#include <algorithm>

#include "controls/qt_geometry.h"
#include "platform/ui/color.h"
#include "platform/ui/font_faces.h"
#include "platform/ui/gdi_draw.h"
#include "platform/ui/system_colors.h"

using platform::GetSysColor;
using platform::SysQColor;

namespace {

// A rectangle by its edges, right and bottom one past the last pixel.
QRect Edges(int left, int top, int right, int bottom) { return controls::ToQRect({left, top, right, bottom}); }

// The QImage wraps the icon's own pixels without copying them, so the icon must outlive the image
// and hold width x height entries. A row takes four bytes per pixel, and Format_ARGB32 has the
// same 0xAARRGGBB layout as the icon.
QImage ImageOf(const MenuIcon& icon) {
    return QImage(reinterpret_cast<const uchar*>(icon.argb.data()), icon.width, icon.height, icon.width * 4,
                  QImage::Format_ARGB32);
}

// What one item shows, read once from the model.
struct Item {
    // A reference, not a copy: the record must stay in place for as long as the Item is used.
    const MenuItemRecord& record;
    unsigned state;
    const MenuIcon* icon;
    const MenuIcon* checkImage;  // from the menu's check-mark images
    bool separator, checked, radio, disabled, popup, bold;
    int iconWidth, iconHeight;
    QColor disabledText;

    // The position must name an existing item, because its record is dereferenced. Members are
    // initialised in the order of their declaration, and several depend on it: the icon and the
    // radio flag read the record, and bold reads the separator and popup flags. An item with id 0
    // is never bold.
    Item(const COwnerDrawMenu& menu, int position, bool selected)
        : record(*menu.GetItemRecord(position)),
          state(menu.GetMenuState(static_cast<unsigned>(position), MF_BYPOSITION)),
          icon(record.Icon()),
          checkImage(nullptr),
          separator(state & MF_SEPARATOR),
          checked(state & MF_CHECKED),
          radio(record.flags & MFT_RADIOCHECK),
          disabled(state & (MF_GRAYED | MF_DISABLED)),
          popup(menu.GetSubMenu(position) != nullptr),
          bold(!separator && !popup && record.id == menu.GetDefaultItemId() && record.id != 0),
          iconWidth(menu.IconWidth()),
          iconHeight(menu.IconHeight()),
          disabledText(platform::ToQColor(menu.DisabledTextColor())) {
        const auto [selectedId, normalId] = menu.CheckImageIds();
        const int checkId = selected ? selectedId : normalId;
        // A check image is chosen only for a checked item without an icon of its own. An id of 0
        // or below, a menu with no image list or an index outside the list leaves it null, and the
        // painters then draw a tick or a radio mark.
        if (checked && !icon && checkId > 0 && menu.ImageList() && menu.ImageList()->HasImage(checkId))
            checkImage = &menu.ImageList()->images[static_cast<size_t>(checkId)];
    }
};

QFont ItemFont(bool bold) {
    QFont font = platform::DefaultGuiFont();
    if (bold) font.setWeight(QFont::Bold);
    return font;
}

void DrawImage(QPainter& painter, int x, int y, const MenuIcon& icon, bool disabled) {
    if (!disabled) {
        painter.drawImage(QPoint(x, y), ImageOf(icon));
        return;
    }
    // Embossed: the shape once in the highlight colour 1 pixel right and down, then in shadow.
    const std::vector<bool> drawn = EmbossedPixels(icon, GetSysColor(platform::COLOR_MENU),
                                                   GetSysColor(platform::COLOR_BTNFACE),
                                                   GetSysColor(platform::COLOR_BTNHIGHLIGHT));
    const auto shape = [&](const QColor& colour) {
        QImage image(icon.width, icon.height, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // The flags run row by row like the pixels: in an icon 16 wide, index 35 is x = 3, y = 2.
        for (int i = 0; i < icon.width * icon.height; ++i)
            if (drawn[size_t(i)]) image.setPixelColor(i % icon.width, i / icon.width, colour);
        return image;
    };
    // The highlight shape has to come first, because the shadow shape must cover it where they
    // overlap; what stays visible is a light rim to the right and below.
    painter.drawImage(QPoint(x + 1, y + 1), shape(SysQColor(platform::COLOR_BTNHIGHLIGHT)));
    painter.drawImage(QPoint(x, y), shape(SysQColor(platform::COLOR_BTNSHADOW)));
}

void DrawCheckMark(QPainter& painter, int x, int y, bool radio, const QColor& colour) {
    if (radio) {
        // Saving the painter keeps the pen, brush and render hint of the radio mark out of the
        // drawing that follows.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(colour);
        painter.setBrush(colour);
        // An outlined ellipse reaches one pixel beyond its rectangle to the right and below, so
        // one is taken off each to keep the mark within 6 x 6.
        painter.drawEllipse(controls::ToQRect(RadioMark(x, y)).adjusted(0, 0, -1, -1));
        painter.restore();
        return;
    }
    for (const controls::Rect& stroke : TickStrokes(x, y)) painter.fillRect(controls::ToQRect(stroke), colour);
}

// The label left, the accelerator right (narrowed by the icon width), the extra images after
// the label; `offset` moves all of it (the disabled shadow).
void DrawItemText(QPainter& painter, const QRect& textRect, const Item& item, const QColor& colour, int offset = 0) {
    const MenuTextParts parts = SplitMenuText(item.record.text);
    const QRect rect = textRect.translated(offset, offset);
    painter.setFont(ItemFont(item.bold));
    painter.setPen(colour);
    const QString label = QString::fromUtf16(parts.label.data(), static_cast<qsizetype>(parts.label.size()));
    constexpr int kLine = Qt::TextSingleLine | Qt::AlignVCenter | Qt::TextShowMnemonic;
    QRect used;
    // The bounding rectangle of the drawn label comes back in `used`; the extra images start from
    // its right edge.
    painter.drawText(rect, kLine | Qt::AlignLeft, label, &used);
    if (!parts.accelerator.empty()) {
        const QString accelerator =
            QString::fromUtf16(parts.accelerator.data(), static_cast<qsizetype>(parts.accelerator.size()));
        painter.drawText(rect.adjusted(0, 0, -item.iconWidth, 0), kLine | Qt::AlignRight, accelerator);
    }
    // The extra images belong to the pass without an offset, so the shadow pass of a disabled item
    // does not draw them a second time.
    if (const MenuImageList* extra = item.record.extraImages.get(); extra && offset == 0) {
        int x = used.right() + 1 + item.record.extraMargin;
        for (const MenuIcon& image : extra->images) {
            // Each image is centred by its own height, but the step to the next one uses the width
            // common to the list.
            painter.drawImage(QPoint(x, rect.top() + (rect.height() - image.height) / 2), ImageOf(image));
            x += extra->iconWidth + item.record.extraGap;
        }
    }
}

void DrawSubMenuArrow(QPainter& painter, const QRect& rect, const QColor& colour) {
    const int x = rect.right() - 9, y = rect.center().y();
    // Four columns 7, 5, 3 and 1 pixels high, all centred on y, form a triangle that points right.
    for (int i = 0; i < 4; ++i) painter.fillRect(QRect(x + i, y - 3 + i, 1, 7 - 2 * i), colour);
}

// Takes two pixel rows, y in the shadow colour and y + 1 in the highlight colour, which together
// look like a groove.
void EtchedLine(QPainter& painter, int left, int right, int y) {
    painter.fillRect(Edges(left, y, right, y + 1), SysQColor(platform::COLOR_BTNSHADOW));
    painter.fillRect(Edges(left, y + 1, right, y + 2), SysQColor(platform::COLOR_BTNHIGHLIGHT));
}

void PaintClassic(QPainter& painter, const QRect& rect, const Item& item, bool selected) {
    // The right and bottom of a QRect are the last pixels inside it, so 1 is added to get the
    // exclusive edges that Edges takes.
    const int l = rect.left(), t = rect.top(), r = rect.right() + 1, b = rect.bottom() + 1;
    const bool newShell = IsNewShell();
    const QColor background = SysQColor(newShell ? platform::COLOR_3DFACE : platform::COLOR_MENU);
    painter.fillRect(rect, background);
    if (item.separator) {
        EtchedLine(painter, l, r, t + rect.height() / 2);
        return;
    }
    const int iw = item.iconWidth, ih = item.iconHeight;
    const int dy = MenuIconDy(rect.height(), ih);
    const bool boxed = item.icon || item.checked;
    QColor text = SysQColor(platform::COLOR_MENUTEXT);
    if (selected) {
        // Beside an icon box the highlight leaves one column free: with icons 16 wide the box
        // covers columns l to l + 19 and the highlight starts at l + 21.
        painter.fillRect(Edges(boxed ? l + iw + 5 : l, t, r, b), SysQColor(platform::COLOR_HIGHLIGHT));
        text = SysQColor(platform::COLOR_HIGHLIGHTTEXT);
    }
    if (boxed) {
        // The outer box leaves 2 pixels on each side of the icon, which is drawn at l + 2 and t +
        // dy + 2. For a 16 x 16 icon the outer box is 20 x 20 and the inner one 18 x 18.
        const QRect inner = Edges(l + 1, t + dy + 1, l + iw + 3, t + dy + ih + 3);
        const QRect outer = Edges(l, t + dy, l + iw + 4, t + dy + ih + 4);
        const QColor light = SysQColor(platform::COLOR_BTNHIGHLIGHT), shadow = SysQColor(platform::COLOR_BTNSHADOW);
        platform::FrameRect(painter, inner, background);
        if (selected && !item.disabled && item.icon) {
            painter.fillRect(inner, background);
            // A checked item swaps the two edge colours of an unchecked one, so its box stays
            // distinct while selected.
            if (newShell) platform::Draw3dRect(painter, outer, item.checked ? shadow : light, item.checked ? light : shadow);
        } else if (!selected && item.checked) {
            painter.fillRect(inner, SysQColor(platform::COLOR_3DLIGHT));
            if (newShell) platform::Draw3dRect(painter, outer, shadow, light);
        } else {
            // The other cases, such as an unchecked icon on an item that is not selected, get a
            // plain box without edges.
            painter.fillRect(inner, background);
            platform::FrameRect(painter, outer, background);
        }
        if (item.icon) {
            DrawImage(painter, l + 2, t + dy + 2, *item.icon, item.disabled);
        } else if (item.checkImage) {
            DrawImage(painter, l + 2, t + dy + 2, *item.checkImage, item.disabled);
        } else {
            // Only a checked item with neither an icon nor a check image gets here, since a box
            // needs an icon or a check. The box is filled and framed anew over what was painted
            // above.
            painter.fillRect(inner, SysQColor(selected || !newShell ? platform::COLOR_MENU : platform::COLOR_3DLIGHT));
            if (newShell) platform::Draw3dRect(painter, outer, shadow, light);
            // The tick is 7 pixels wide and the radio mark 6, so starting at 5 instead of 4 makes
            // both end in the same column.
            DrawCheckMark(painter, outer.left() + (item.radio ? 5 : 4), outer.top() + 4, item.radio,
                          SysQColor(platform::COLOR_MENUTEXT));
        }
    }
    const QRect textRect = Edges(l + iw + 9, t + 1, r, b - 1);
    if (item.disabled) {
        // The light copy, one pixel right and down, must be drawn before the text itself so that
        // the text lies on top. A selected disabled item gets no such copy and is written in the
        // background colour on the highlight.
        if (!selected) DrawItemText(painter, textRect, item, SysQColor(platform::COLOR_BTNHIGHLIGHT), 1);
        text = selected ? background : item.disabledText;
    }
    DrawItemText(painter, textRect, item, text);
    if (item.popup) DrawSubMenuArrow(painter, rect, text);
}

void PaintFlat(QPainter& painter, const QRect& rect, const Item& item, bool selected, const FlatMenuColors& colours,
               bool sameColours) {
    const int l = rect.left(), t = rect.top(), r = rect.right() + 1, b = rect.bottom() + 1;
    const int iw = item.iconWidth, ih = item.iconHeight;
    const QColor background = platform::ToQColor(colours.background);
    const QColor gutterColour = platform::ToQColor(colours.gutter);
    const QColor highlight = SysQColor(platform::COLOR_HIGHLIGHT);
    // The icon column is 5 pixels wider than the icon: with icons 16 wide it covers columns l to l
    // + 20.
    const QRect gutter = Edges(l, t, l + iw + 5, b);
    selected = selected && !item.disabled;  // a disabled item is never drawn selected
    if (item.separator) {
        painter.fillRect(rect, background);
        painter.fillRect(gutter, gutterColour);
        // The line starts 4 pixels right of the icon column, at l + iw + 9, where the text of
        // other items starts too.
        EtchedLine(painter, l + iw + 5 + 4, r, t + rect.height() / 2);
        return;
    }
    if (selected) {
        // The selection covers the icon column as well, so the gutter is painted only for items
        // that are not selected.
        painter.fillRect(rect, platform::ToQColor(colours.selection));
        platform::FrameRect(painter, rect, highlight);
    } else {
        painter.fillRect(rect, background);
        painter.fillRect(gutter, gutterColour);
        platform::FrameRect(painter, rect, background);
        platform::FrameRect(painter, gutter, gutterColour);
    }
    const int dy = MenuIconDy(rect.height(), ih);
    const QColor checkFill = platform::ToQColor(colours.checkFill);
    if (item.checked && (item.icon || item.checkImage)) {
        // The box leaves 2 pixels left and right of the picture and 1 above and below it, the
        // picture being drawn at l + 3 and t + dy + 2.
        const QRect box = Edges(l + 1, t + dy + 1, l + iw + 5, t + dy + ih + 3);
        painter.fillRect(box, checkFill);
        platform::FrameRect(painter, box, highlight);
    } else if (item.checked) {
        const QRect box = Edges(l + 2, t + dy + 2, l + iw + 2, t + dy + ih + 2 + (sameColours ? 0 : 1));
        painter.fillRect(box, checkFill);
        platform::FrameRect(painter, box, highlight);
        DrawCheckMark(painter, box.left() + 5, box.top() + 4, item.radio, SysQColor(platform::COLOR_MENUTEXT));
    }
    // Pictures come after the check box because its fill would cover them. The item's own icon
    // goes first; a check image exists only when there is none.
    if (const MenuIcon* icon = item.icon ? item.icon : item.checkImage)
        DrawImage(painter, l + 3, t + dy + 2, *icon, item.disabled);
    const QColor text = item.disabled ? platform::ToQColor(colours.disabledText) : SysQColor(platform::COLOR_MENUTEXT);
    DrawItemText(painter, Edges(l + iw + 9, t + 1, r, b - 1), item, text);
    // The arrow takes the text colour, so it is greyed together with a disabled item.
    if (item.popup) DrawSubMenuArrow(painter, rect, text);
}

}  // namespace

MenuLook CurrentMenuLook() {
    return ChooseMenuLook(controls::DisplayDepth{}, IsNewShell(), GetSysColor(platform::COLOR_3DFACE),
                          GetSysColor(platform::COLOR_MENU));
}

QSize MeasureMenuItem(const COwnerDrawMenu& menu, int position) {
    const MenuItemRecord& record = *menu.GetItemRecord(position);
    const bool separator = menu.GetMenuState(static_cast<unsigned>(position), MF_BYPOSITION) & MF_SEPARATOR;
    // A separator's text is not measured, and a menu without a measuring function counts each text
    // as 0 wide, which leaves the icon widths and the extra images.
    const int textWidth = separator || !menu.TextWidth() ? 0 : menu.TextWidth()(record.text);
    const controls::Size size =
        MeasureMenuItem(separator, textWidth, menu.IconWidth(), menu.IconHeight(), record.ExtraWidth());
    return {std::max(size.cx, 1), size.cy};  // a menu drops items of no width
}

void PaintMenuItem(QPainter& painter, const QRect& rect, const COwnerDrawMenu& menu, int position, bool selected) {
    const Item item(menu, position, selected);
    painter.save();
    // The clip keeps long texts and extra images from running into neighbouring items; the restore
    // below lifts it again, along with the font and pen set on the way.
    painter.setClipRect(rect);
    if (CurrentMenuLook() == MenuLook::Classic) {
        PaintClassic(painter, rect, item, selected);
    } else {
        const platform::ColorRef face = GetSysColor(IsNewShell() ? platform::COLOR_3DFACE : platform::COLOR_MENU);
        const platform::ColorRef menuColour = GetSysColor(platform::COLOR_MENU);
        PaintFlat(painter, rect, item, selected,
                  FlatMenuColorsOf(face, menuColour, GetSysColor(platform::COLOR_HIGHLIGHT), menu.DisabledTextColor()),
                  face == menuColour);
    }
    painter.restore();
}
