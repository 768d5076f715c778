/*
 * Paints push buttons from the current skin's face strips and passes all other drawing to the base
 * style. Polishing a button installs the style as its event filter, so Enter and Leave set a hover
 * property that CellOf later reads to pick the cell. The flags live on the widgets as dynamic
 * properties and the faces in CurrentSkin(), so the style itself holds no state. When no face
 * fits, drawControl falls back to the base style.
 */
#include "platform/ui/skin_style.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

#include "platform/ui/dialog_builder.h"
#include "platform/ui/skin_state.h"

namespace platform {
namespace {

// This flag and the next are stored as negatives: a property that was never set reads as false, so
// an untouched widget is skinned and shows its text.
constexpr char kUnskinnedProperty[] = "wydSkinUnskinned";
constexpr char kNoTextProperty[] = "wydSkinNoText";
constexpr char kHoverProperty[] = "wydSkinHover";

// The values are the left-to-right positions of the cells in a strip, and kCellCount must stay
// last because the strip's width is divided by it.
enum FaceCell { kNormal, kHover, kPressed, kDisabled, kCellCount };

// The order of the tests is the priority: a disabled button ignores the pointer, and a pressed or
// checked one keeps its pressed face while hovered.
FaceCell CellOf(const QStyleOption& option, const QWidget& button) {
    if (!(option.state & QStyle::State_Enabled)) return kDisabled;
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) return kPressed;
    if (SkinStyle::IsHover(button)) return kHover;
    return kNormal;
}

}  // namespace

void SkinStyle::Install() {
    // The application takes ownership of the style, hence the bare new.
    if (!qobject_cast<SkinStyle*>(QApplication::style())) QApplication::setStyle(new SkinStyle);
}

void SkinStyle::SetSkinned(QWidget& widget, bool skinned) {
    widget.setProperty(kUnskinnedProperty, !skinned);
    widget.update();
}

void SkinStyle::SetDrawsText(QWidget& widget, bool drawsText) {
    widget.setProperty(kNoTextProperty, !drawsText);
    widget.update();
}

void SkinStyle::SetHover(QWidget& widget, bool hover) {
    // Leaving early when nothing changes saves a repaint.
    if (IsHover(widget) == hover) return;
    widget.setProperty(kHoverProperty, hover);
    widget.update();
}

bool SkinStyle::IsHover(const QWidget& widget) { return widget.property(kHoverProperty).toBool(); }

void SkinStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (qobject_cast<QPushButton*>(widget)) widget->installEventFilter(this);
}

void SkinStyle::unpolish(QWidget* widget) {
    if (qobject_cast<QPushButton*>(widget)) widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool SkinStyle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        SetHover(*static_cast<QWidget*>(watched), event->type() == QEvent::Enter);
    // The event is only observed; passing it on lets the button handle it as usual.
    return QProxyStyle::eventFilter(watched, event);
}

void SkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    // Returning here skips the base drawing of both bevel and label, so DrawSkinnedButton must
    // have painted the whole button when it returns true.
    if (element == CE_PushButton && widget && DrawSkinnedButton(*option, *painter, *widget)) return;
    QProxyStyle::drawControl(element, option, painter, widget);
}

bool SkinStyle::DrawSkinnedButton(const QStyleOption& option, QPainter& painter,
                                  const QWidget& button) const {
    if (button.property(kUnskinnedProperty).toBool()) return false;
    const auto& faces = CurrentSkin().buttonFaces;
    // A button of its own has its text in its face; every other one gets the default face.
    const std::string own = std::to_string(DialogTemplateOf(button)) + "." +
                            std::to_string(ControlId(button));
    // Template 102 with control 5 looks up "102.5". A button with control id 0 goes straight to
    // the default face.
    auto face = ControlId(button) ? faces.find(own) : faces.end();
    const bool labelled = face != faces.end();
    // Written in lower case because the keys were folded when the skin was read.
    if (!labelled) face = faces.find("default");
    if (face == faces.end()) return false;

    const QPixmap& strip = face->second;
    // Whole-number division: a strip 90 wide has cells of 22, so the pressed cell starts at x = 44
    // and the last two columns are not used.
    const int cellWidth = strip.width() / kCellCount;
    const QRect cell(CellOf(option, button) * cellWidth, 0, cellWidth, strip.height());
    painter.save();
    // Smoothing is needed only when the cell is stretched or shrunk to the button.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, cell.size() != option.rect.size());
    painter.drawPixmap(option.rect, strip, cell);
    painter.restore();
    if (!labelled && !button.property(kNoTextProperty).toBool()) {
        if (const auto* buttonOption = qstyleoption_cast<const QStyleOptionButton*>(&option)) {
            // The option is const, so the skin's text colour goes into a copy and affects this one
            // drawing.
            QStyleOptionButton label = *buttonOption;
            if (const QColor& text = CurrentSkin().buttonText; text.isValid())
                label.palette.setColor(QPalette::ButtonText, text);
            // Draws the label element alone; the whole CE_PushButton would paint the platform's
            // bevel over the face.
            QProxyStyle::drawControl(CE_PushButtonLabel, &label, &painter, &button);
        }
    }
    return true;
}

}  // namespace platform
