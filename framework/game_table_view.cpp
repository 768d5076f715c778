/*
 * Keeps a stretched copy of the background picture, the cursor shape, the table clock and the idle
 * kick for a pane that a game derives from. Painting goes through the DrawBackgroundLayer hook,
 * and DrawBackground uses the copy that the last stretch left. Timer events are turned from Qt's
 * ids into the program's before OnTimer sees them. The request methods look up the application
 * first and do nothing without one.
 */
#include "framework/game_table_view.h"

#include <QPainter>
#include <QTimerEvent>

#include <optional>

#include "framework/game_app.h"
#include "framework/table_requests.h"
#include "platform/ui/color.h"

namespace {

std::optional<Qt::CursorShape> CursorOfState(int state) {
    switch (state) {
    case CGameTableView::kArrowCursor: return Qt::ArrowCursor;
    case CGameTableView::kHandCursor: return Qt::PointingHandCursor;
    case CGameTableView::kSizeAllCursor: return Qt::SizeAllCursor;
    default: return std::nullopt;
    }
}

}  // namespace

CGameTableView::CGameTableView(int templateId, QWidget* parent) : CGameFormView(templateId, parent) {
    setCursor(Qt::ArrowCursor);
}

// An unknown state is still stored, so GetCursorState can return a number whose shape is not the
// one shown.
void CGameTableView::SetCursorState(int state) {
    cursorState_ = state;
    if (const auto shape = CursorOfState(state)) setCursor(*shape);
}

int CGameTableView::StretchBackground() {
    if (background_.isNull()) return 0;
    stretched_ = background_.scaled(GetViewWidth(), GetViewHeight(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return 1;
}

void CGameTableView::DrawBackground(QPainter& painter, const QRect& rect) const {
    if (!stretched_.isNull()) {
        // The copy is made at the pane's size, so one rectangle serves as target and source and
        // nothing is scaled while painting.
        painter.drawPixmap(rect, stretched_, rect);
    } else {
        painter.fillRect(rect, platform::ToQColor(backgroundColour_));
    }
}

void CGameTableView::OnClientResized(int, int) {
    // This only queues a repaint, so the copy made on the next line is ready before the painting.
    update();
    StretchBackground();
}

void CGameTableView::OnDraw(QPainter& painter, const QRect& dirty) { DrawBackgroundLayer(painter, dirty); }

void CGameTableView::StartClock() { timers_.Set(IDT_TABLE_CLOCK, kClockPeriodMs); }

void CGameTableView::StopClock() { timers_.Kill(IDT_TABLE_CLOCK); }

void CGameTableView::timerEvent(QTimerEvent* event) {
    if (const auto id = timers_.IdOf(event->timerId())) {
        OnTimer(*id);
        return;
    }
    CGameFormView::timerEvent(event);
}

// Null when the top-level window is not a MainWindowTimers; the idle kick is handed the pointer as
// it is.
MainWindowTimers* CGameTableView::MainWindow() const { return dynamic_cast<MainWindowTimers*>(window()); }

void CGameTableView::ChangeTable() {
    if (CGameApp* app = GetApp(); app && RunChangeTable(*app)) OnChangeTableDone();
}

void CGameTableView::ChangeTable2() {
    if (CGameApp* app = GetApp()) RunChangeTable2(*app);
}

void CGameTableView::OnChangeTableDone() { StartIdleKickTimer(); }

void CGameTableView::SetupIdleKick() {
    if (CGameApp* app = GetApp()) idleKick_.Setup(*app);
}

void CGameTableView::StartIdleKickTimer() {
    if (CGameApp* app = GetApp()) idleKick_.Start(*app, MainWindow());
}

void CGameTableView::StopIdleKickTimer() { idleKick_.Stop(MainWindow()); }

void CGameTableView::RequestReliefConfig(int value) {
    if (CGameApp* app = GetApp()) RunRequestReliefConfig(*app, value);
}

void CGameTableView::ClaimRelief(int value, int kind) {
    if (CGameApp* app = GetApp()) RunClaimRelief(*app, value, kind);
}

void CGameTableView::ClaimReliefWithId(int value, int kind) {
    if (CGameApp* app = GetApp()) RunClaimReliefWithId(*app, value, kind);
}

void CGameTableView::ClaimSilverReward(int value) {
    if (CGameApp* app = GetApp()) RunClaimSilverReward(*app, value);
}
