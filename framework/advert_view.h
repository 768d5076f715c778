#pragma once
// The framework's web pane: a browser control filling the pane, on the room's advert page
// once the game is entered and on any page the game asks for later (the ranking page).
// Pages outside the hall's host list (domain.dat) are not shown.
#include "framework/game_form_view.h"

class CAdvertHtmlCtrl;

class CAdvertView : public CGameFormView {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 132;
    static constexpr int kPlaceholderId = 135;

    explicit CAdvertView(QWidget* parent = nullptr);

    // The browser in place of the placeholder, checking hosts against the hall's list.
    void OnInitialUpdate() override;
    CAdvertHtmlCtrl* Browser() const { return browser_; }

protected:
    // WM_GAME_ENTERED and WM_ADVERT_NAVIGATE, each with a posted URL the pane takes.
    bool OnWindowMessage(platform::WindowMessageEvent& message) override;
    void OnClientResized(int cx, int cy) override;
    void OnDraw(QPainter& painter, const QRect& dirty) override;

private:
    CAdvertHtmlCtrl* browser_ = nullptr;
};
