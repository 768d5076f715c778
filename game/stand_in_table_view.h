#pragma once
// The table pane of the stand-in game: the framework's table pane on template 140,
// showing the skin's table cloth stretched over it (its TableColor where there is none).
#include "framework/game_table_view.h"

class SkinSettings;

class StandInTableView : public CGameTableView {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 140;

    explicit StandInTableView(QWidget* parent = nullptr) : CGameTableView(kTemplateId, parent) {}

    // The current skin's TableCloth and [CommColors] TableColor.
    void ReloadSkin(const SkinSettings& skins);

protected:
    void DrawBackgroundLayer(QPainter& painter, const QRect& rect) override { DrawBackground(painter, rect); }
};
