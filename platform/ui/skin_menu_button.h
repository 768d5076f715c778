#pragma once
// The skin-menu button the skin library puts at the frame's top-right corner: pressing it
// sends WM_SKIN_MENUBUTTON with the button's rectangle to the frame.
#include <QPushButton>

namespace platform {

class SkinMenuButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kWidth = 40;
    static constexpr int kHeight = 20;
    static constexpr int kMargin = 2;

    explicit SkinMenuButton(QWidget& frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowFrame();
    void SendToFrame();

    QWidget& frame_;
};

}  // namespace platform
