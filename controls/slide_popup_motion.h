#pragma once
// Where a slide-up popup stands and how it moves: it rises out of the work area's bottom
// edge 5 pixels per tick, stays, then sinks back; the window follows these numbers.
#include "controls/rect.h"

enum : unsigned {
    IDT_POPUP_SLIDE = 10,
    IDT_POPUP_STAY = 100,
};

constexpr int POPUP_WIDTH = 240;
constexpr int POPUP_HEIGHT = 120;
constexpr int POPUP_STAY_MS = 3000;
constexpr int POPUP_SLIDE_INTERVAL_MS = 20;
constexpr int POPUP_SLIDE_STEP = 5;

// Shared by every popup of the process: how many are open (each one constructed while n are
// open stands 10 x n pixels further left) and the hooks still to be called once.
struct SlidePopupShared {
    int openPopups = 0;
    bool thirdHiddenPending = true;
    bool halfShownPending = true;
    bool halfHiddenPending = true;

    static SlidePopupShared& Process();
};

class SlidePopupMotion {
public:
    // What one slide tick did.
    struct Step {
        enum Kind { Move, FullyShown, Destroy } kind = Move;
        bool halfShown = false;    // call OnHalfShown (its once-per-process mark was passed)
        bool thirdHidden = false;  // call OnThirdHidden, then...
        bool halfHidden = false;   // ...OnHalfHidden
    };

    SlidePopupMotion(const controls::Rect& workArea, int openPopups);

    void SetSize(int cx, int cy) { width_ = cx, height_ = cy; }
    void SetStayTime(int seconds) { stayMs_ = seconds * 1000; }
    void SetLeft(int x) { left_ = x; }
    void RaiseBottom(int pixels) { baseline_ = workArea_.bottom - pixels; }

    // The popup starts with no height on the baseline, rising.
    void Start();
    Step Slide(SlidePopupShared& shared);
    void StartHide() { showing_ = false; }

    bool Showing() const { return showing_; }
    int StayMs() const { return stayMs_; }
    const controls::Rect& WorkArea() const { return workArea_; }
    int Left() const { return left_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const controls::Rect& WindowRect() const { return window_; }
    int VisibleHeight() const { return window_.Height(); }

private:
    controls::Rect workArea_;
    controls::Rect window_;
    int baseline_;
    int left_;
    int width_ = POPUP_WIDTH;
    int height_ = POPUP_HEIGHT;
    int stayMs_ = POPUP_STAY_MS;
    bool showing_ = true;
};
