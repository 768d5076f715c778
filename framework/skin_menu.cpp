#include "framework/skin_menu.h"

#include <QAction>
#include <QMenu>

namespace {

// A menu reads '&' as the mark of a shortcut letter; "&&" shows one '&'.
QString Literal(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

unsigned ShowSkinMenu(std::span<const SkinMenuItem> items, int x, int y, QWidget* owner) {
    QMenu menu(owner);
    for (const SkinMenuItem& item : items) {
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(Literal(item.text));
        action->setData(item.id);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
    }
    const QAction* chosen = menu.exec(QPoint(x - menu.sizeHint().width(), y));
    return chosen ? chosen->data().toUInt() : 0;
}
