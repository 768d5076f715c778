/*
 * Turns a dialog template into child widgets of a host. BuildDialog sizes the host, then takes
 * each control from the caller's factory or, failing that, from MakePlainControl, and gives either
 * kind its id, font, place and state. The template's id is kept as a property on the host, where
 * DialogTemplateOf finds it from a widget inside.
 */
#include "platform/ui/dialog_builder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVariant>

#include "platform/ui/font_faces.h"

namespace platform {
namespace {

constexpr char kTemplateIdProperty[] = "wydTemplateId";
constexpr int kTemplateFontPixels = 12;  // "宋体" at 9 points

QString TextOf(const DialogControl& control) {
    QString text = QString::fromUtf8(control.text);
    // Qt separates lines with a bare line feed, so "a\r\nb" becomes "a\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QWidget* MakePlainControl(const DialogControl& control, QWidget* parent) {
    const QString text = TextOf(control);
    const bool readOnly = control.style & kControlReadOnly;
    switch (control.kind) {
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(control.style & kControlDefault);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::GroupBox:
        return new QGroupBox(text, parent);
    case ControlKind::Static: {
        auto* label = new QLabel(text, parent);
        label->setWordWrap(true);
        label->setAlignment((control.style & kControlCentered ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignTop);
        return label;
    }
    case ControlKind::Picture:
        // The template's text is not used for a picture, nor for a rich edit below.
        return new QLabel(parent);
    case ControlKind::Edit:
        if (control.style & kControlMultiLine) {
            auto* edit = new QPlainTextEdit(text, parent);
            edit->setReadOnly(readOnly);
            return edit;
        } else {
            auto* edit = new QLineEdit(text, parent);
            edit->setReadOnly(readOnly);
            return edit;
        }
    case ControlKind::RichEdit: {
        auto* edit = new QTextEdit(parent);
        edit->setReadOnly(readOnly);
        return edit;
    }
    case ControlKind::ListView: {
        auto* list = new QTreeWidget(parent);
        list->setRootIsDecorated(false);
        return list;
    }
    }
    // A kind without a case above gets an empty widget, so the caller has something to place.
    return new QWidget(parent);
}

}  // namespace

void BuildDialog(QWidget& host, const DialogTemplate& dialog, const ControlFactory& make) {
    host.setProperty(kTemplateIdProperty, dialog.id);
    // A null or empty caption leaves the host's present title alone.
    if (dialog.caption && *dialog.caption) host.setWindowTitle(QString::fromUtf8(dialog.caption));
    host.resize(DialogXToPixels(dialog.width), DialogYToPixels(dialog.height));
    const QFont font = MakeFont(QStringLiteral("宋体"), kTemplateFontPixels);
    for (const DialogControl& control : dialog.controls) {
        // Nothing below sets a parent, so the factory has to create its widget as a child of the
        // host. Otherwise the geometry would not be relative to the host and FindControl would
        // miss it.
        QWidget* widget = make ? make(control, &host) : nullptr;
        if (!widget) widget = MakePlainControl(control, &host);
        SetControlId(*widget, control.id);
        widget->setFont(font);
        const DialogRect r = DialogToPixels(control.rect);
        widget->setGeometry(r.x, r.y, r.width, r.height);
        widget->setEnabled(!(control.style & kControlDisabled));
        // A child of a window not shown yet shows with it unless hidden explicitly.
        if (control.style & kControlHidden)
            widget->hide();
        else if (host.isVisible())
            widget->show();
    }
}

int DialogTemplateOf(const QWidget& widget) {
    // The search starts at the widget itself and the nearest id wins, so a dialog nested in
    // another answers with its own.
    for (const QWidget* w = &widget; w; w = w->parentWidget()) {
        const QVariant id = w->property(kTemplateIdProperty);
        if (id.isValid()) return id.toInt();
    }
    return 0;
}

}  // namespace platform
