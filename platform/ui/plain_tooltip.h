#pragma once
// Tooltips are read as rich text when they look like it, so outside text (names, remarks)
// goes in escaped: it shows exactly as typed.
#include <QString>
#include <QTextDocument>

namespace platform {

inline QString PlainToolTip(const QString& text) {
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

}  // namespace platform
