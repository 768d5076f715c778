#pragma once
// The framework's player list: one row per user at the table (the players by chair, then
// the lookers-on) with name, level, score and silver, and for a looker-on the watched
// player. It follows the notifications the receiver passes on, puts a clicked name into
// the chat input, asks the hall for a user's details on a double click, offers the menu
// of a row (details, the user's values, call the player), and shows a looker-on's request
// to see my cards. The game's pane adds its menu item and answers the requests.
#include <QFont>
#include <QPoint>

#include <memory>
#include <string>
#include <unordered_set>

#include "framework/game_form_view.h"
#include "framework/pane_hooks.h"
#include "platform/core/colorref.h"
#include "framework/player_list_rules.h"

class COwnerDrawMenu;
class CReportListCtrl;

inline constexpr const char* PLAYERLIST_COLUMNS = "用户名|140|0|级别|60|0|积分|80|0|银子|60|0|旁观对象|100|0|";
inline constexpr const char* PLAYERLIST_COLUMNS_SILVER = "用户名|140|0|银子|80|0|级别|60|0|积分|60|0|旁观对象|100|0|";

enum : unsigned {
    ID_PLAYER_NAME = 1900,
    ID_PLAYER_DETAILS = 1901,
    ID_PLAYER_LEVEL = 1902,
    ID_PLAYER_SCORE = 1903,
    ID_PLAYER_SILVER = 1904,
    ID_PLAYER_CALL = 1905,
};

class CGamePlayerView : public CGameFormView, public PlayerPaneHooks {
    Q_OBJECT

public:
    static constexpr int kListId = 1;
    static constexpr int kMenuResource = 130;
    static constexpr unsigned kCallSound = 29013;
    static constexpr unsigned kRequestSound = 29015;

    explicit CGamePlayerView(int templateId, QWidget* parent = nullptr);
    ~CGamePlayerView() override;

    // Reads the relation colours of [PLAYER] in my user file.
    void OnInitialUpdate() override;
    // The columns of the room, then a row for each of the eight seats and the lookers-on.
    virtual void OnGameEntered();

    // ---- the pane's operations, in their order (the hooks of the receiver first)
    void OnLookerOnEnter(const SeatRecord& looker) override { AddOrUpdateUser(looker); }
    void OnLookerLeft(SeatRecord& looker) override;
    // The game's hand result: the seats' new values.
    virtual void OnRoundResult(const HandResultRecord& result);
    void AddOrUpdateUser(const SeatRecord& user) override;
    void OnPlayerLeftTable(const SeatRecord& seat) override;
    void OnPlayerScores(Body body) override;
    void OnRandomTableAssigned() override { ReloadSeats(); }
    void OnTableChanged(Body) override { ReloadSeats(); }
    void OnSilverChanged(Body body) override;
    void OnAward(Body body) override;
    void OnOtherGameResult(Body body) override;
    void OnSeatValue(Body body) override;
    virtual void CreateFonts();
    // The row's name and "," into the chat input.
    virtual void PutNameInChat(int row);
    // Asks the hall to show the row's user.
    virtual void ShowUserDetails(int row);
    // Builds the row's menu, lets the game add to it, shows it and carries out the pick.
    virtual void ShowContextMenu(int row, QPoint screenPoint);
    virtual void OnBuildContextMenu(int /*row*/, COwnerDrawMenu& /*menu*/) {}
    virtual void CreateList();
    virtual void SetupColumns();

    // A context menu asked for at the screen point; (-1, -1) from the keyboard, which
    // takes the selected row.
    void OnContextMenu(QPoint screenPoint);
    // The row's menu as ShowContextMenu shows it (menu 130 with the row's texts); its
    // first sub-menu is the one shown.
    std::unique_ptr<COwnerDrawMenu> BuildContextMenu(int row);
    // A command of the menu (the game takes its own first).
    virtual void OnMenuCommand(unsigned id);
    // Calls the remembered user, writing the call into my own chat.
    virtual void OnCallPlayer();

    // ---- the card-view permissions, filled by the game
    int IsCardViewAllowed(int userId) const { return cardViewAllowed_.count(userId) ? 1 : 0; }
    void SetCardViewAllowed(int userId, bool allowed);
    // The looker-on's request: the toast over the main window's bottom-right corner.
    void ShowCardViewRequest(int requesterUserId);
    // The toast's answer (WM_CARDVIEW_ANSWER); the game sends it.
    virtual void OnCardViewAnswer(int /*requesterUserId*/, int /*allow*/) {}

    CReportListCtrl* List() const { return list_; }
    int GetRememberedRow() const { return rememberedRow_; }
    int GetRememberedUserId() const { return rememberedUserId_; }

protected:
    bool OnWindowMessage(platform::WindowMessageEvent& message) override;
    void OnClientResized(int cx, int cy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReloadSeats();
    void RemoveUserRow(int userId);
    void ApplyUpdates(const PlayerCellUpdates& updates);
    void SetCell(int row, const char* column, const std::string& text);
    std::string CellText(int row, const char* column) const;
    void Remember(int row);
    // Sends the text to the chat pane's input, when there is a chat pane.
    void SetChatInput(const std::string& text);
    // The bold font for my own row; with colouring on, another's row shows its relation.
    void StyleRow(int row, int userId);

    platform::ColorRef friendColour_ = 8421440;
    platform::ColorRef acquaintanceColour_ = 10715996;
    platform::ColorRef unwelcomeColour_ = 3158064;
    bool colouring_ = false;
    QFont normalFont_;
    QFont boldFont_;
    CReportListCtrl* list_ = nullptr;
    int rememberedRow_ = -1;
    int rememberedUserId_ = 0;
    std::unordered_set<int> cardViewAllowed_;
};
