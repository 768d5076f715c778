#pragma once
// The framework's chat pane: the read-only chat log (chat mark-up with faces and links),
// the input box with the texts sent so far, and the face button with its picker. It sends
// what I type (without a local echo: the server sends it back) and the faces I pick (with
// one), at most one send every 2000 ms; it writes the welcome line when the game is
// entered and the lines of the seat, room, money, lottery and system notifications. Any
// part of the program adds a line with WM_CHAT_APPENDLINE (AppendChatLine).
#include <QFont>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/chat_lines.h"
#include "framework/game_form_view.h"
#include "framework/pane_hooks.h"
#include "platform/core/colorref.h"

class CChatRichEdit;
class CFacePickerWnd;
class CImageButton;
class QComboBox;

class CGameChatView : public CGameFormView, public ChatPaneHooks {
    Q_OBJECT

public:
    static constexpr int kInputId = 1;
    static constexpr int kFaceButtonId = 2;
    static constexpr uint32_t kMinSendIntervalMs = 2000;
    static constexpr size_t kChatTextMaxBytes = 61;  // GBK bytes of one send
    static constexpr int kMaxTextSize = 300;         // the log's cap on "s=" (twips)
    static constexpr int kNoticeMaxTextSize = 3000;  // while a notice is appended
    static constexpr platform::ColorRef kBackground = 0xFFFFF0;

    // The pane of the template whose rich-edit control with that id is the log.
    CGameChatView(int templateId, int logControlId, QWidget* parent = nullptr);
    ~CGameChatView() override;

    void OnInitialUpdate() override;
    // Shows the input box, writes the welcome line and starts the system notice download.
    virtual void OnGameEntered();

    // ---- the pane's operations, in their order
    // The typed text with a local echo (offered; the pane's Enter sends without one).
    virtual void SendChat();
    virtual void SendChatNoEcho();
    virtual void SendFace(int face);
    // A downloaded system notice: appended with links and web addresses made links.
    void AppendNotice(const std::string& text) override;

    // ---- the notification lines (chat_lines.h), appended to the log
    void AppendChatLine(const std::string& markup) override;
    void OnLookerOnEnter(const SeatRecord& looker) override;
    void OnLookerLeft(const SeatRecord& looker) override;
    void OnChat(Body body) override;
    void OnTextMessage(Body body) override;
    void OnSilverChanged(Body body) override;
    void OnAward(Body body) override;
    void OnOtherGameResult(Body body) override;
    void OnTableChanged(Body body) override;
    void OnCallPlayer(Body body) override;
    void OnPlayerSeated(const SeatRecord& seat) override;
    void OnPlayerLeftTable(const SeatRecord& seat) override;
    void OnRandomTableAssigned() override;
    void OnMemberAmulet(Body body) override;
    void OnSeatNames() override {}
    void OnClothingChanged(Body body) override;
    void OnMemberChanged(Body body) override;
    void OnLotteryInfo(Body body) override;
    void OnLotteryInfo2(Body body) override;
    void OnLotteryResult(Body body) override;
    void OnLotteryBroadcast(Body body) override;
    void OnSystemMessage(Body body) override;

    virtual void SetMaxTextSize(int twips);
    // The face button's icon by resource id (the game's is 152).
    virtual void SetFaceButtonIcon(unsigned iconId);
    // The folder of the picker's faces and of the log's face pictures, ending in '/'.
    virtual void SetFaceFolder(const std::string& folder);
    // Fills the input's list with the trimmed lines of a text file (offered).
    virtual void LoadQuickPhrases(const std::string& file);
    // Links in the log, and web addresses made links, on or off.
    virtual void EnableLinks(bool on);
    virtual void ShowFaceButton(bool show);
    virtual void CreateFonts();
    virtual void CreateInputBox();
    virtual void CreateFaceButton();

    // A click on a link of the log: its target (the text itself without one) opens in the
    // user's browser, with my sign when the link asks for it and its host may carry it.
    virtual void OnLinkClicked(const std::string& linkText);
    // Opens the face picker above the face button.
    virtual void OnFaceButton();
    void ClearLog();

    // Where the send guard's tick count comes from; tests give their own clock.
    void SetTickSource(std::function<uint32_t()> ticks) { ticks_ = std::move(ticks); }

    CChatRichEdit* Log() const { return log_; }
    QComboBox* InputBox() const { return input_; }
    CImageButton* FaceButton() const { return faceButton_; }
    CFacePickerWnd* FacePicker() const { return picker_.get(); }

protected:
    bool OnWindowMessage(platform::WindowMessageEvent& message) override;
    void OnClientResized(int cx, int cy) override;
    void OnDraw(QPainter& painter, const QRect& dirty) override;

private:
    void Layout(int cx, int cy);
    // The typed text as it goes: at most 61 GBK bytes, cut between two characters.
    std::string TypedText() const;
    // The 2000 ms guard: false while the last send is too recent.
    bool MaySendNow() const;
    void Sent(const std::string& typed);
    enum class Route { Log, Application };
    // The lines of a notification, built when there is an application. The lottery and
    // system lines go the application's way (AppendChatLine), as every other caller's.
    void AppendBuilt(const std::function<ChatLines(const ChatLineBuilder&)>& build, Route route = Route::Log);

    int logControlId_;
    CChatRichEdit* log_ = nullptr;
    QComboBox* input_ = nullptr;
    CImageButton* faceButton_ = nullptr;
    std::unique_ptr<CFacePickerWnd> picker_;
    QFont paneFont_;
    bool faceButtonShown_ = true;
    std::optional<uint32_t> lastSend_;
    std::function<uint32_t()> ticks_;
};
