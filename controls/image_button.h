#pragma once
// The program's push button that paints itself: an icon (and its caption, if any) on a
// background that follows the button's state, flat (no edges, a hover colour) or classic 3-D.
// Being a QPushButton, it is a dialog's default button as any other.
#include <QPixmap>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

#include "controls/image_button_model.h"

class COwnerDrawMenu;

constexpr unsigned IMGBTN_ICON_GRAY = static_cast<unsigned>(-2);  // out-icon: a grey copy of the in-icon

class CImageButton : public QPushButton {
    Q_OBJECT

public:
    // The owner's icons by resource id; a null pixmap for an id it does not have.
    using IconLookup = std::function<QPixmap(unsigned id)>;
    struct GrayOutIcon {};

    explicit CImageButton(QWidget* parent = nullptr);
    ~CImageButton() override;

    void SetIconLookup(IconLookup lookup) { iconLookup_ = std::move(lookup); }
    // Out id 0: none; IMGBTN_ICON_GRAY: a grey copy of the in-icon.
    int SetIconById(unsigned inIcon, unsigned outIcon);
    int SetIcon(const QPixmap& inIcon, const QPixmap& outIcon = QPixmap());
    int SetIcon(const QPixmap& inIcon, GrayOutIcon);
    int SetFlat(bool flat, bool repaint = true);
    int SetPressedStyle(int style, bool repaint = true);
    int SetCheck(int check, bool repaint = true);
    int GetCheck() const { return check_; }
    int SetDefaultColors(bool repaint = true);
    int SetColor(int index, platform::ColorRef colour, bool repaint = true);
    int OffsetColor(int index, int offset, bool repaint = true);
    platform::ColorRef GetColor(int index) const { return colours_[index]; }
    // Null does nothing; the text shows exactly as given.
    void SetTooltipText(const char* utf8, bool activate = true);
    // At most 259 bytes; a click opens it when it is an http or https address.
    void SetUrl(const char* url);

    // What the program leaves at its defaults.
    void SetToggleMode(bool toggle) { toggle_ = toggle; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    void SetImageAlignment(int alignment) { alignment_ = alignment; }
    void SetImageMargin(int x, int y) { margin_ = {x, y}; }
    void SetDrawBorder(bool draw) { drawBorder_ = draw; }
    void SetFlatFocus(bool draw) { flatFocus_ = draw; }
    void SetAlwaysTrack(bool always) { alwaysTrack_ = always; }
    void SetDrawDisabledBitmapGrayed(bool grayed) { drawDisabledBitmapGrayed_ = grayed; }
    // Bitmaps with their masks as alpha.
    void SetBitmaps(const QPixmap& inBitmap, const QPixmap& outBitmap = QPixmap());
    // A drop-down menu: its first sub-menu opens under the button and the chosen command goes to
    // `owner`; `opening` is told first.
    void SetMenu(std::unique_ptr<COwnerDrawMenu> menu, std::function<void(unsigned)> owner,
                 std::function<void(COwnerDrawMenu&)> opening = {});
    void SetHoverSound(std::function<void()> play) { hoverSound_ = std::move(play); }
    void SetClickSound(std::function<void()> play) { clickSound_ = std::move(play); }

    bool IsHovered() const { return hover_; }

protected:
    virtual void OnDrawBackground(QPainter& painter, const QRect& rect);
    virtual int OnDrawBorder(QPainter& painter, const QRect& rect);
    virtual void DrawIconImage(QPainter& painter, const QRect& item, QRect& caption);
    virtual void DrawBitmapImage(QPainter& painter, const QRect& item, QRect& caption);
    virtual void DrawCaption(QPainter& painter, const QRect& caption);

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Images {
        QPixmap in, out;
    };

    void OnClicked();
    void CancelHover();
    void MoveFocusOn();
    void Repaint(bool repaint);
    // The image of a pair for the state, and where it goes.
    const QPixmap& ChosenImage(const Images& images) const;
    QRect PlaceImage(const QPixmap& image, const QRect& item, QRect& caption) const;

    Images icons_;
    Images bitmaps_;
    bool drawDisabledBitmapGrayed_ = true;
    controls::Point margin_{3, 3};
    controls::Point pressedOffset_{1, 1};
    bool flat_ = true;
    bool hover_ = false;
    bool transparent_ = false;
    bool pressed_ = false;
    bool toggle_ = false;
    int alignment_ = IMGBTN_ALIGN_HORIZ;
    bool drawBorder_ = true;
    bool flatFocus_ = false;
    ImageButtonColors colours_;
    std::unique_ptr<COwnerDrawMenu> menu_;
    std::function<void(unsigned)> menuOwner_;
    std::function<void(COwnerDrawMenu&)> menuOpening_;
    bool menuShown_ = false;
    bool alwaysTrack_ = true;
    int check_ = 0;
    std::string url_;
    std::function<void()> hoverSound_;
    std::function<void()> clickSound_;
    IconLookup iconLookup_;
};
