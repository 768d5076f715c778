#pragma once
// The style that measures and paints the owner-drawn items of the menus OwnerDrawMenuView
// builds; every other item and widget is left to the base style.
#include <QHash>
#include <QMenu>
#include <QProxyStyle>

#include "controls/owner_draw_menu.h"

// A menu window showing one level of a model.
class OwnerDrawMenuWidget : public QMenu {
public:
    OwnerDrawMenuWidget(const COwnerDrawMenu& model, QWidget* parent) : QMenu(parent), model_(model) {}

    const COwnerDrawMenu& Model() const { return model_; }
    // The action's position in the model's menu, -1 for none.
    int PositionOf(const QAction* action) const { return positions_.value(action, -1); }

protected:
    void Remember(const QAction* action, int position) { positions_.insert(action, position); }
    // Tags each item's option with its action, so the style finds the item it measures or paints.
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;

private:
    const COwnerDrawMenu& model_;
    QHash<const QAction*, int> positions_;
};

class OwnerDrawMenuStyle : public QProxyStyle {
public:
    OwnerDrawMenuStyle();

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};
