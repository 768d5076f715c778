/*
 * Paints a push button by hand and follows its hover, pressed, checked and menu-open states.
 * Setters and event handlers change members and ask for a repaint; paintEvent then works out
 * pressed_ before anything else, and the drawing helpers read it together with hover_. Painting
 * runs from background and edges through image and caption to the focus rectangle, and placing an
 * image decides what room the caption gets. A click is used up by the first that applies of toggle
 * mode, drop-down menu and URL.
 */
#include "controls/image_button.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "controls/owner_draw_menu.h"
#include "controls/owner_draw_menu_view.h"
#include "controls/qt_geometry.h"
#include "platform/ui/browser.h"
#include "platform/ui/color.h"
#include "platform/ui/gdi_draw.h"
#include "platform/ui/plain_tooltip.h"
#include "platform/ui/system_colors.h"

using platform::GetSysColor;
using platform::ToQColor;
using platform::SysQColor;

namespace {

constexpr size_t kMaxUrlBytes = 259;

// Works on a converted copy, so the source icon keeps its colours. Format_ARGB32 makes each scan
// line an array of QRgb with colours not multiplied by alpha, which the per-pixel conversion
// relies on.
QPixmap GrayCopy(const QPixmap& icon) {
    QImage image = icon.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = GrayIconPixel(line[x]);
    }
    return QPixmap::fromImage(image);
}

}  // namespace

CImageButton::CImageButton(QWidget* parent) : QPushButton(parent) {
    // Without tracking, Qt sends move events only while a mouse button is held, and hovering would
    // not be noticed.
    setMouseTracking(true);
    colours_.SetDefaults(GetSysColor(platform::COLOR_BTNFACE), GetSysColor(platform::COLOR_BTNTEXT));
    connect(this, &QAbstractButton::clicked, this, &CImageButton::OnClicked);
}

CImageButton::~CImageButton() = default;

void CImageButton::Repaint(bool repaint) {
    if (repaint) update();
}

int CImageButton::SetIconById(unsigned inIcon, unsigned outIcon) {
    const auto load = [this](unsigned id) { return iconLookup_ && id != 0 ? iconLookup_(id) : QPixmap(); };
    const QPixmap in = load(inIcon);
    // Id 0 means no icon and is no error. A non-zero id that yields a null pixmap clears both
    // images, even if the other one loaded. The grey marker is not looked up, as it stands for no
    // icon of its own.
    if ((inIcon != 0 && in.isNull()) || (outIcon != 0 && outIcon != IMGBTN_ICON_GRAY && load(outIcon).isNull())) {
        SetIcon(QPixmap());
        return IMGBTN_ERR_ICON;  // the icon could not be read
    }
    if (outIcon == IMGBTN_ICON_GRAY) return SetIcon(in, GrayOutIcon{});
    return SetIcon(in, load(outIcon));
}

// Icons and bitmaps replace each other: setting one pair empties the other, so paintEvent finds at
// most one to draw.
int CImageButton::SetIcon(const QPixmap& inIcon, const QPixmap& outIcon) {
    icons_ = {inIcon, outIcon};
    bitmaps_ = {};
    update();
    return IMGBTN_OK;
}

int CImageButton::SetIcon(const QPixmap& inIcon, GrayOutIcon) {
    return SetIcon(inIcon, inIcon.isNull() ? QPixmap() : GrayCopy(inIcon));
}

void CImageButton::SetBitmaps(const QPixmap& inBitmap, const QPixmap& outBitmap) {
    icons_ = {};
    bitmaps_ = {inBitmap, outBitmap};
    update();
}

int CImageButton::SetFlat(bool flat, bool repaint) {
    flat_ = flat;
    Repaint(repaint);
    return IMGBTN_OK;
}

int CImageButton::SetPressedStyle(int style, bool repaint) {
    const int result = PressedOffsetOf(style, pressedOffset_);
    // An unknown style leaves the offset unchanged, so there is nothing to redraw.
    Repaint(repaint && result == IMGBTN_OK);
    return result;
}

int CImageButton::SetCheck(int check, bool repaint) {
    // Outside toggle mode the call changes nothing and still answers IMGBTN_OK. Any non-zero value
    // is stored as 1.
    if (toggle_) {
        check_ = check != 0;
        Repaint(repaint);
    }
    return IMGBTN_OK;
}

int CImageButton::SetDefaultColors(bool repaint) {
    colours_.SetDefaults(GetSysColor(platform::COLOR_BTNFACE), GetSysColor(platform::COLOR_BTNTEXT));
    Repaint(repaint);
    return IMGBTN_OK;
}

int CImageButton::SetColor(int index, platform::ColorRef colour, bool repaint) {
    const int result = colours_.Set(index, colour);
    Repaint(repaint && result == IMGBTN_OK);
    return result;
}

int CImageButton::OffsetColor(int index, int offset, bool repaint) {
    const int result = colours_.Offset(index, offset);
    Repaint(repaint && result == IMGBTN_OK);
    return result;
}

void CImageButton::SetTooltipText(const char* utf8, bool activate) {
    if (!utf8) return;
    setToolTip(activate ? platform::PlainToolTip(QString::fromUtf8(utf8)) : QString());
}

void CImageButton::SetUrl(const char* url) {
    // Null clears the address, after which a click opens nothing.
    url_ = url ? std::string(url).substr(0, kMaxUrlBytes) : std::string();
}

void CImageButton::SetMenu(std::unique_ptr<COwnerDrawMenu> menu, std::function<void(unsigned)> owner,
                           std::function<void(COwnerDrawMenu&)> opening) {
    menu_ = std::move(menu);
    menuOwner_ = std::move(owner);
    menuOpening_ = std::move(opening);
}

// Toggle mode returns before the menu and the URL are looked at, and a menu with a first sub-menu
// hides the URL. The focus and the click sound come first in every case.
void CImageButton::OnClicked() {
    setFocus(Qt::MouseFocusReason);
    if (clickSound_) clickSound_();
    if (toggle_) {
        check_ = !check_;
        update();
        return;
    }
    if (menu_ && menu_->GetSubMenu(0)) {
        COwnerDrawMenu& dropDown = *menu_->GetSubMenu(0);
        // Qt has already released the button when clicked is emitted, so isDown() is false here;
        // this flag keeps it looking pressed while the menu is open.
        menuShown_ = true;
        // Painted at once rather than queued, so that the pressed look is there before the menu
        // opens.
        repaint();
        if (menuOpening_) menuOpening_(dropDown);
        OwnerDrawMenuView view(dropDown);
        // The menu is placed at the button's lower left corner. A result of 0 counts as no
        // command.
        const unsigned command = view.Track(mapToGlobal(QPoint(0, height())), TPM_RIGHTBUTTON);
        menuShown_ = false;
        update();
        // Posted, as a command from a menu is.
        if (command != 0 && menuOwner_)
            QMetaObject::invokeMethod(this, [owner = menuOwner_, command] { owner(command); }, Qt::QueuedConnection);
        return;
    }
    if (!url_.empty()) platform::OpenInBrowser(QString::fromUtf8(url_));
}

void CImageButton::CancelHover() {
    // The state is checked first so that repeated leave, focus and activation events cause no
    // needless repaints.
    if (flat_ && hover_) {
        hover_ = false;
        update();
    }
}

void CImageButton::mouseMoveEvent(QMouseEvent* event) {
    QPushButton::mouseMoveEvent(event);
    // Dragging off the button with the left button held ends the hover, and coming back does not
    // restore it until a move arrives without that button.
    if (!flat_ || ((event->buttons() & Qt::LeftButton) && !hover_)) return;
    // During a drag the button still receives moves from outside its area, hence the test of the
    // position. Without alwaysTrack_, one of the application's windows must also be active.
    const bool over = rect().contains(event->position().toPoint()) && (alwaysTrack_ || QApplication::activeWindow());
    if (!over) {
        CancelHover();
    } else if (!hover_) {
        hover_ = true;
        update();
        if (hoverSound_) hoverSound_();
    }
}

void CImageButton::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    CancelHover();
}

void CImageButton::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    CancelHover();
}

void CImageButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    switch (event->type()) {
        case QEvent::EnabledChange:
            if (!isEnabled()) {
                MoveFocusOn();
                CancelHover();
            }
            break;
        case QEvent::ActivationChange:
            if (!isActiveWindow()) CancelHover();
            break;
        // This also replaces colours set through SetColor or OffsetColor.
        case QEvent::ApplicationPaletteChange: SetDefaultColors(true); break;  // the system colours changed
        default: break;
    }
}

// The focus chain is a ring, so coming back to this button means no other stop was found, and the
// parent takes the focus.
void CImageButton::MoveFocusOn() {
    // As the dialog moves it: to the next tab stop after this button, whether or not the
    // button had the focus.
    for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain()) {
        // Visibility is asked relative to the window, so a stop still counts while the window
        // itself is hidden.
        if (next->window() == window() && next->isEnabled() && next->isVisibleTo(window()) &&
            (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    if (parentWidget()) parentWidget()->setFocus(Qt::OtherFocusReason);
}

void CImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Stored before any drawing because the background, image and caption steps read it. A toggle
    // button looks pressed while checked, another one while its menu is open.
    pressed_ = toggle_ ? (isDown() || check_) : (isDown() || menuShown_);
    const bool focused = hasFocus();
    QRect item = rect();

    if (!flat_ && (focused || isDefault())) {
        platform::FrameRect(painter, item, Qt::black);
        // All later steps work from the smaller rectangle, which keeps the black frame uncovered.
        item.adjust(1, 1, -1, -1);
    }
    if (!transparent_) OnDrawBackground(painter, item);

    if (pressed_) {
        if (!flat_) {
            platform::FrameRect(painter, item, SysQColor(platform::COLOR_BTNSHADOW));
        } else if (drawBorder_) {
            OnDrawBorder(painter, item);
        }
    } else if (!flat_) {
        // QRect's right() and bottom() are the last pixel inside, so 1 is added to get the edges
        // beyond it: for a 100 by 30 item at 0,0, r is 100 and b is 30, and r - 1 and b - 1 are
        // the last column and row.
        const int l = item.left(), t = item.top(), r = item.right() + 1, b = item.bottom() + 1;
        // Light lines at the top and left against dark ones at the bottom and right, two pixels
        // deep, give the raised look.
        platform::Polyline(painter, {{l, b - 1}, {l, t}, {r, t}}, SysQColor(platform::COLOR_BTNHIGHLIGHT));
        platform::Polyline(painter, {{l + 1, b - 1}, {l + 1, t + 1}, {r, t + 1}}, SysQColor(platform::COLOR_3DLIGHT));
        platform::Polyline(painter, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1}}, SysQColor(platform::COLOR_3DDKSHADOW));
        platform::Polyline(painter, {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t}}, SysQColor(platform::COLOR_BTNSHADOW));
    } else if (hover_ && drawBorder_) {
        OnDrawBorder(painter, item);
    }

    // Starts as the whole item, which is what the text gets when there is no image.
    QRect caption = item;
    DrawIconImage(painter, item, caption);
    DrawBitmapImage(painter, item, caption);
    if (!text().isEmpty()) DrawCaption(painter, caption);

    if (focused && (!flat_ || flatFocus_)) platform::DrawFocusRect(painter, item.adjusted(3, 3, -3, -3));
}

void CImageButton::OnDrawBackground(QPainter& painter, const QRect& rect) {
    // Hover and pressed win over focus. As pressed_ includes the check, a checked toggle button
    // keeps the active colour.
    const int index = hover_ || pressed_ ? IMGBTN_COLOR_BK_ACTIVE
                      : hasFocus()       ? IMGBTN_COLOR_BK_FOCUS
                                         : IMGBTN_COLOR_BK_NORMAL;
    painter.fillRect(rect, ToQColor(colours_[index]));
}

// Draws nothing here; a derived class can override it to give the flat button an edge when hovered
// or pressed. paintEvent ignores the result.
int CImageButton::OnDrawBorder(QPainter&, const QRect&) { return 0; }

const QPixmap& CImageButton::ChosenImage(const Images& images) const {
    // Hovering does not change the image of a toggle button, where the in-image stands for the
    // checked state. Without an out-image the in-image serves both.
    const bool in = toggle_ ? pressed_ : (pressed_ || hover_);
    return in || images.out.isNull() ? images.in : images.out;
}

QRect CImageButton::PlaceImage(const QPixmap& image, const QRect& item, QRect& caption) const {
    // Layout uses logical pixels: a 32 by 32 pixmap with a device pixel ratio of 2 takes up 16 by
    // 16.
    const QSize size = image.deviceIndependentSize().toSize();
    const ImagePlacement place = ::PlaceImage(controls::FromQRect(item), controls::FromQRect(rect()),
                                              {size.width(), size.height()}, alignment_, !text().isEmpty(), margin_);
    caption = controls::ToQRect(place.caption);
    QRect at = controls::ToQRect(place.image);
    // Only the image moves here; DrawCaption applies the same shift to the text itself, so
    // shifting the caption rectangle too would move the text twice.
    if (pressed_ && !toggle_) at.translate(pressedOffset_.x, pressedOffset_.y);
    return at;
}

void CImageButton::DrawIconImage(QPainter& painter, const QRect& item, QRect& caption) {
    if (icons_.in.isNull()) return;
    const QPixmap& icon = ChosenImage(icons_);
    const QRect at = PlaceImage(icon, item, caption);
    if (isEnabled()) {
        painter.drawPixmap(at.topLeft(), icon);
        return;
    }
    QStyleOption option;
    option.initFrom(this);
    painter.drawPixmap(at.topLeft(), style()->generatedIconPixmap(QIcon::Disabled, icon, &option));
}

void CImageButton::DrawBitmapImage(QPainter& painter, const QRect& item, QRect& caption) {
    if (bitmaps_.in.isNull()) return;
    const QPixmap& bitmap = ChosenImage(bitmaps_);
    const QRect at = PlaceImage(bitmap, item, caption);
    // Unlike an icon, a bitmap can keep its full colours on a disabled button.
    if (isEnabled() || !drawDisabledBitmapGrayed_) {
        painter.drawPixmap(at.topLeft(), bitmap);
        return;
    }
    QStyleOption option;
    option.initFrom(this);
    painter.drawPixmap(at.topLeft(), style()->generatedIconPixmap(QIcon::Disabled, bitmap, &option));
}

void CImageButton::DrawCaption(QPainter& painter, const QRect& caption) {
    QRect box = caption;
    if (pressed_ && !toggle_) box.translate(pressedOffset_.x, pressedOffset_.y);
    constexpr int kFlags = Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    // The wrapped text is measured from the top of the box, then the block is centred in it, as
    // the flags centre each line only horizontally.
    QRect block = painter.fontMetrics().boundingRect(box, kFlags, text());
    block.moveCenter(box.center());
    painter.save();
    if (!isEnabled()) {
        // Disabled text is drawn twice, a light copy one pixel down and right and the shadow
        // colour over it, for an etched look.
        painter.setPen(SysQColor(platform::COLOR_BTNHIGHLIGHT));
        painter.drawText(block.translated(1, 1), kFlags, text());
        painter.setPen(SysQColor(platform::COLOR_BTNSHADOW));
    } else {
        painter.setPen(ToQColor(colours_[hover_ || pressed_ ? IMGBTN_COLOR_FG_ACTIVE : IMGBTN_COLOR_FG_NORMAL]));
    }
    painter.drawText(block, kFlags, text());
    painter.restore();
}
