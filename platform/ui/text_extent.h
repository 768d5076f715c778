#pragma once
// The size a text takes in a font on the painter's device; the painter keeps its own font.
#include <QFont>
#include <QPainter>
#include <QSize>
#include <QString>

namespace platform {

QSize GetTextExtentWithFont(const QPainter& painter, const QFont& font, const QString& text);

}  // namespace platform
