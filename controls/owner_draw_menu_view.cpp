/*
 * Turns a model into a tree of QMenu windows and shows it at a screen point. Structure, enabled
 * state and command ids are copied into actions when the view is built, whereas the style asks the
 * model again when it paints. Items added or removed later therefore need a new view, since the
 * remembered positions would no longer fit.
 */
#include "controls/owner_draw_menu_view.h"

#include <QAction>
#include <QFontMetrics>
#include <QStyleFactory>

#include "controls/menu_look.h"
#include "controls/owner_draw_menu_style.h"
#include "platform/ui/font_faces.h"

namespace {

// One QMenu per level of the model; each action knows its position in the model's menu.
class ModelMenu : public OwnerDrawMenuWidget {
public:
    ModelMenu(const COwnerDrawMenu& model, QStyle& style, QWidget* parent) : OwnerDrawMenuWidget(model, parent) {
        // QWidget does not take ownership of a style, so the one passed in must outlive every
        // level; each level sets it for itself.
        setStyle(&style);
        for (int position = 0; position < model.GetMenuItemCount(); ++position) {
            const MenuItemRecord& record = *model.GetItemRecord(position);
            const unsigned state = model.GetMenuState(static_cast<unsigned>(position), MF_BYPOSITION);
            QAction* action = nullptr;
            if (COwnerDrawMenu* sub = model.GetSubMenu(position)) {
                // Parented to this menu, so deleting the top window deletes all levels.
                auto* child = new ModelMenu(*sub, style, this);
                child->setTitle(MenuLabel(record));
                action = addMenu(child);
            } else if (state & MF_SEPARATOR) {
                action = addSeparator();
            } else {
                action = addAction(MenuLabel(record));
                // This is what Track returns. Separators and pop-ups get no data, which reads back
                // as 0.
                action->setData(record.id);
                if (state & MF_CHECKED) action->setCheckable(true), action->setChecked(true);
            }
            action->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
            Remember(action, position);
        }
    }

private:
    // The action's text is the label alone: the accelerator column is the style's to draw.
    static QString MenuLabel(const MenuItemRecord& record) {
        return QString::fromStdU16String(std::u16string(SplitMenuText(record.text).label));
    }
};

}  // namespace

COwnerDrawMenu::TextWidthFunction MenuFontTextWidth() {
    // The font metrics are captured once, so a function made earlier keeps measuring with the old
    // font if the default changes.
    return [metrics = QFontMetrics(platform::DefaultGuiFont())](std::u16string_view text) {
        QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
        s.replace(QLatin1Char('\t'), QLatin1Char(' '));
        return metrics.horizontalAdvance(s);
    };
}

// The style is declared before the menu in the class and so exists by the time ModelMenu takes a
// reference to it.
OwnerDrawMenuView::OwnerDrawMenuView(const COwnerDrawMenu& menu, QWidget* owner)
    : style_(std::make_unique<OwnerDrawMenuStyle>()), menu_(std::make_unique<ModelMenu>(menu, *style_, owner)) {}

OwnerDrawMenuView::~OwnerDrawMenuView() = default;  // the menus go before their style

QPoint OwnerDrawMenuView::Placed(QPoint screenPoint, unsigned flags) {
    // With the point at x = 500 and a menu 180 wide, the left edge goes to 320.
    if (flags & TPM_RIGHTALIGN) screenPoint.rx() -= menu_->sizeHint().width();
    return screenPoint;
}

unsigned OwnerDrawMenuView::Track(QPoint screenPoint, unsigned flags) {
    const QAction* chosen = menu_->exec(Placed(screenPoint, flags));
    // exec gives null when the menu is dismissed, hence the 0; a command with id 0 could not be
    // told apart from that.
    return chosen ? chosen->data().toUInt() : 0;
}

QMenu& OwnerDrawMenuView::Popup(QPoint screenPoint, unsigned flags) {
    menu_->popup(Placed(screenPoint, flags));
    return *menu_;
}
