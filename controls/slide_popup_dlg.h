#pragma once
// The base of the small notices that rise out of the bottom edge of the screen's work area,
// stay a while and sink back: a frameless tool window on top that never takes the focus,
// painted with a gradient, deleting itself once it has sunk.
#include <QDialog>
#include <QPointer>
#include <QRect>

#include <functional>

#include "controls/gradient_painter.h"
#include "controls/slide_popup_motion.h"
#include "platform/ui/timer_map.h"

class CSlidePopupDlg : public QDialog {
    Q_OBJECT

public:
    // Where the work area comes from; by default the primary screen's available geometry.
    using WorkAreaSource = std::function<QRect()>;
    static void SetWorkAreaSource(WorkAreaSource source);
    static int OpenPopups();

    CSlidePopupDlg();
    ~CSlidePopupDlg() override;

    void SetSize(int cx, int cy) { motion_.SetSize(cx, cy); }
    void SetStayTime(int seconds) { motion_.SetStayTime(seconds); }
    void SetTopColor(platform::ColorRef colour) { topColour_ = colour; }
    void SetBottomColor(platform::ColorRef colour) { bottomColour_ = colour; }
    void SetLeft(int x) { motion_.SetLeft(x); }
    void RaiseBottom(int pixels) { motion_.RaiseBottom(pixels); }

    // Builds the popup from its template and starts it rising; `foreground` gets the
    // foreground back. False (and the popup goes) when it could not be built.
    bool CreateAndShow(unsigned templateId, const QPointer<QWidget>& foreground);
    // Sinks at once, from rising or staying.
    void StartHide();

    // One tick of a timer by the program's id (the Qt timers call it; tests step it).
    void OnTimer(unsigned id);
    const SlidePopupMotion& Motion() const { return motion_; }

protected:
    // Lays out the derived popup's controls from its template; the base has none.
    virtual bool CreateFromTemplate(unsigned templateId);
    virtual bool OnInitDialog() { return true; }
    virtual void OnThirdHidden() {}
    virtual void OnHalfShown() {}
    virtual void OnFullyShown() {}
    virtual void OnHalfHidden() {}

    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void MoveAndShow();

    platform::ColorRef bottomColour_ = 0xFFFFFF;
    platform::ColorRef topColour_ = 0;
    SlidePopupMotion motion_;
    CGradientPainter gradient_;
    platform::TimerMap timers_{*this};
    bool counted_ = false;  // in the open-popup count
};
