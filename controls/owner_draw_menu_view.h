#pragma once
// Showing an owner-draw menu: a QMenu tree built from the model whose items a style measures
// and paints by the menu's own rules, in the look the system colours choose at each painting.
#include <QMenu>
#include <QPoint>

#include <memory>

#include "controls/owner_draw_menu.h"

class QStyle;

// Text widths in the menu font, for the model's lined-up accelerators.
COwnerDrawMenu::TextWidthFunction MenuFontTextWidth();

class OwnerDrawMenuView {
public:
    // The model must outlive the view; `owner` parents the menu window.
    explicit OwnerDrawMenuView(const COwnerDrawMenu& menu, QWidget* owner = nullptr);
    ~OwnerDrawMenuView();
    OwnerDrawMenuView(const OwnerDrawMenuView&) = delete;
    OwnerDrawMenuView& operator=(const OwnerDrawMenuView&) = delete;

    // Shows the menu at a screen point (TPM_RIGHTALIGN: its right edge there) and waits for a
    // choice: the command id, 0 when the menu was dismissed.
    unsigned Track(QPoint screenPoint, unsigned flags = 0);
    // Shows it without waiting.
    QMenu& Popup(QPoint screenPoint, unsigned flags = 0);
    QMenu& Menu() { return *menu_; }

private:
    QPoint Placed(QPoint screenPoint, unsigned flags);

    std::unique_ptr<QStyle> style_;
    std::unique_ptr<QMenu> menu_;
};
