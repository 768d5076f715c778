#pragma once
// A pane that holds the place of one the game has not got yet (the operate pane, the
// side panel, the player list, the chat pane): the skin's tile or frame colour with the
// pane's name in the middle.
#include <QPixmap>
#include <QString>

#include "framework/game_form_view.h"
#include "platform/core/colorref.h"

class SkinSettings;

class PlaceholderPane : public CGameFormView {
    Q_OBJECT

public:
    // tileName: the skin image tiled over the pane; empty for the plain frame colour.
    PlaceholderPane(QString title, std::string tileName, QWidget* parent = nullptr);

    void ReloadSkin(const SkinSettings& skins);

protected:
    void OnDraw(QPainter& painter, const QRect& dirty) override;

private:
    QString title_;
    std::string tileName_;
    QPixmap tile_;
    platform::ColorRef fill_ = 0xC8D0D4;
};
