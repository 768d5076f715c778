/*
 * Measures and paints the menu items whose model entry has MF_OWNERDRAW, and leaves the rest to
 * Fusion. The link is the option's styleObject: initStyleOption puts the QAction there, and
 * OwnerDrawnItem turns it back into a position in the widget's model. Where that gives nothing,
 * the base style gets a copy of the option with the widget restored as its object. The flags are
 * read from the model at each call, so a changed flag counts from the next painting on.
 */
#include "controls/owner_draw_menu_style.h"

#include <QAction>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

#include "controls/menu_item_painter.h"
#include "platform/ui/color.h"
#include "platform/ui/gdi_draw.h"
#include "platform/ui/system_colors.h"

using platform::SysQColor;

namespace {

constexpr int kMenuFrameWidth = 3;

// The owner-drawn item an option stands for, or null with position -1.
const COwnerDrawMenu* OwnerDrawnItem(const QStyleOption* option, const QWidget* widget, int& position) {
    position = -1;
    const auto* menu = dynamic_cast<const OwnerDrawMenuWidget*>(widget);
    const auto* action = option ? qobject_cast<const QAction*>(option->styleObject) : nullptr;
    if (!menu || !action) return nullptr;
    position = menu->PositionOf(action);
    // For an unknown action, -1 becomes an unsigned position out of range and the state comes back
    // with every bit set, so the test for position >= 0 below is what turns it away.
    const unsigned state = menu->Model().GetMenuState(static_cast<unsigned>(position), MF_BYPOSITION);
    return position >= 0 && (state & MF_OWNERDRAW) ? &menu->Model() : nullptr;
}

// The option as the base style expects it: its object is the menu window.
QStyleOptionMenuItem Untagged(const QStyleOption* option, const QWidget* widget) {
    // The cast result is used unchecked, so this may only be called with a menu item option; both
    // callers test the element or contents type first.
    QStyleOptionMenuItem copy = *qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    copy.styleObject = const_cast<QWidget*>(widget);
    return copy;
}

bool IsOwnerDrawMenu(const QWidget* widget) { return dynamic_cast<const OwnerDrawMenuWidget*>(widget); }

}  // namespace

void OwnerDrawMenuWidget::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    // The base fills in the whole option, its object included, so the tag has to be set afterwards
    // or it would be overwritten.
    QMenu::initStyleOption(option, action);
    option->styleObject = const_cast<QAction*>(action);
}

OwnerDrawMenuStyle::OwnerDrawMenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QSize OwnerDrawMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                           const QWidget* widget) const {
    if (type != CT_MenuItem) return QProxyStyle::sizeFromContents(type, option, size, widget);
    int position = -1;
    if (const COwnerDrawMenu* menu = OwnerDrawnItem(option, widget, position)) return MeasureMenuItem(*menu, position);
    // Reached by separators and pop-ups too when their entry lacks MF_OWNERDRAW, as the top-level
    // items do after loading.
    const QStyleOptionMenuItem plain = Untagged(option, widget);
    return QProxyStyle::sizeFromContents(type, &plain, size, widget);
}

void OwnerDrawMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
    if (element != CE_MenuItem) return QProxyStyle::drawControl(element, option, painter, widget);
    int position = -1;
    if (const COwnerDrawMenu* menu = OwnerDrawnItem(option, widget, position)) {
        PaintMenuItem(*painter, option->rect, *menu, position, option->state & State_Selected);
        return;
    }
    const QStyleOptionMenuItem plain = Untagged(option, widget);
    QProxyStyle::drawControl(element, &plain, painter, widget);
}

void OwnerDrawMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const {
    if (!IsOwnerDrawMenu(widget) || (element != PE_PanelMenu && element != PE_FrameMenu))
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelMenu) {
        painter->fillRect(option->rect, SysQColor(platform::COLOR_MENU));
        return;
    }
    // The raised 3-D edge of a pop-up menu.
    const QRect r = option->rect;
    // Three nested rings fill the frame of kMenuFrameWidth: for a 100 by 60 menu they run round
    // rectangles of 100 by 60, 98 by 58 and 96 by 56.
    platform::Draw3dRect(*painter, r, SysQColor(platform::COLOR_3DLIGHT), SysQColor(platform::COLOR_3DDKSHADOW));
    platform::Draw3dRect(*painter, r.adjusted(1, 1, -1, -1), SysQColor(platform::COLOR_BTNHIGHLIGHT),
                         SysQColor(platform::COLOR_BTNSHADOW));
    platform::FrameRect(*painter, r.adjusted(2, 2, -2, -2), SysQColor(platform::COLOR_MENU));
}

int OwnerDrawMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (IsOwnerDrawMenu(widget)) {
        switch (metric) {
            // Must equal the number of rings drawn for PE_FrameMenu, or items would cover the edge
            // or leave a strip beside it.
            case PM_MenuPanelWidth: return kMenuFrameWidth;
            case PM_MenuHMargin:
            case PM_MenuVMargin: return 0;
            default: break;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
