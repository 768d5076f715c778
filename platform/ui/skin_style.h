#pragma once
// The application style while a skin is in use: push buttons get the skin's faces, every
// other control is drawn by the platform style underneath. Per-widget flags: the skin
// leaves a window alone, or draws a face without its text.
#include <QProxyStyle>

namespace platform {

class SkinStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Installs the style on the application once; later calls keep it.
    static void Install();

    static void SetSkinned(QWidget& widget, bool skinned);
    static void SetDrawsText(QWidget& widget, bool drawsText);
    // The pointer is over the button (kept by the style, so hiding can clear it).
    static void SetHover(QWidget& widget, bool hover);
    static bool IsHover(const QWidget& widget);

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool DrawSkinnedButton(const QStyleOption& option, QPainter& painter, const QWidget& button) const;
};

}  // namespace platform
