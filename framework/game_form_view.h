#pragma once
// The base of every pane of the main window (chat, player list, table, advert, the game's
// side panes). A pane paints its whole client area itself and never erases it first,
// keeps the last real client size so that subclasses rebuild only on a real resize,
// hides skinned controls through the skin library, and reaches the application object.
// It does not scroll. The splitter holds it in a CPaneCell, which pushes it one pixel
// out of its cell.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "framework/pane_geometry.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/window_message.h"

class CGameApp;
class QPainter;

enum : int {
    SW_HIDE = 0,
    SW_SHOW = 5,
};

class CGameFormView : public QWidget {
    Q_OBJECT

public:
    // Builds the pane's controls from its dialog template; `make` gives the controls the
    // pane binds to classes of its own (the chat log).
    explicit CGameFormView(int templateId, QWidget* parent = nullptr, const platform::ControlFactory& make = {});

    // Hides the control (show command 0), telling the skin library first, or shows it;
    // 1 when it was visible before.
    virtual int ShowControl(QWidget& control, int nCmdShow);
    // Paints the whole pane at once.
    virtual void Redraw();
    // The running application object, or null.
    virtual CGameApp* GetApp() const;
    // The frame calls it once, after it made the pane and laid it out.
    virtual void OnInitialUpdate() {}

    // The resize rule: 1 when (cx, cy) is a new, non-empty client size, which is kept.
    int OnSize(int cx, int cy) { return clientSize_.Accept(cx, cy); }
    int GetViewWidth() const { return clientSize_.Width(); }
    int GetViewHeight() const { return clientSize_.Height(); }

protected:
    // A window message sent or posted to the pane; true when the pane took it (and the
    // blocks it carries).
    virtual bool OnWindowMessage(platform::WindowMessageEvent& /*message*/) { return false; }
    // A real resize (the rule accepted the new size).
    virtual void OnClientResized(int /*cx*/, int /*cy*/) {}
    // Paints the dirty part of the pane; every pixel of it is the pane's to paint.
    virtual void OnDraw(QPainter& /*painter*/, const QRect& /*dirty*/) {}
    // The off-screen picture of subclasses that paint off-screen; empty until they make it.
    QPixmap& BackBuffer() { return backBuffer_; }

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PaneClientSize clientSize_;
    QPixmap backBuffer_;
};

// The splitter's cell of one pane: the pane fills it and stands one pixel beyond it on
// every side, so the cell's edge never shows.
class CPaneCell : public QWidget {
    Q_OBJECT

public:
    // The pane becomes the cell's child.
    explicit CPaneCell(QWidget& pane, QWidget* parent = nullptr);
    QWidget* Pane() const { return pane_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> pane_;
};
