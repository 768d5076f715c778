/*
 * Runs a chat pane made of a log, an editable input list and a face button. The constructor finds
 * the log, while the other widgets and the picker exist only after OnInitialUpdate, so Layout,
 * SetFaceFolder and OnFaceButton check for null. Typed text goes through TypedText and MaySendNow
 * to the game client, then Sent files it; faces share the same time guard through lastSend_.
 * Notification handlers hand a ChatLineBuilder call to AppendBuilt, which routes the lines to this
 * pane by window message or to the application. Window messages carry texts as pointers to the
 * sender's string.
 */
#include "framework/game_chat_view.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

#include <fstream>

#include "controls/chat_rich_edit.h"
#include "controls/gbk_cap.h"
#include "controls/image_button.h"
#include "framework/face_picker_wnd.h"
#include "framework/frame_messages.h"
#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/game_frame.h"
#include "framework/signed_hosts.h"
#include "platform/core/blocking_wait.h"
#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/ui/control_id.h"
#include "platform/ui/font_faces.h"
#include "platform/ui/resources.h"
#include "platform/ui/tile_bitmap.h"

namespace {

constexpr int kDefaultInputHeight = 20;
// In pixels; CreateInputBox turns it into a number of rows, because the combo box limits its list
// by rows.
constexpr int kDropDownHeight = 200;
constexpr size_t kQuickPhraseMaxChars = 1023;

// An empty or all-blank text gives an empty string. Past that test the second search must find a
// character, so the length cannot wrap: for a space, "hi" and a carriage return, first is 1 and
// last is 2, which keeps 2 characters.
std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

QPixmap IconResource(unsigned id) { return platform::LoadIconResource(static_cast<int>(id)).pixmap(32, 32); }

}  // namespace

// The callback captures the parameter, not logControlId_, because it is handed to the base
// constructor, which runs before this class's members are set.
CGameChatView::CGameChatView(int templateId, int logControlId, QWidget* parent)
    : CGameFormView(templateId, parent,
                    [logControlId](const platform::DialogControl& control, QWidget* host) -> QWidget* {
                        return control.id == logControlId ? new CChatRichEdit(host) : nullptr;
                    }),
      logControlId_(logControlId),
      ticks_(platform::TickCount) {
    log_ = platform::FindControl<CChatRichEdit>(*this, logControlId_);
    connect(log_, &CChatRichEdit::LinkClicked, this, [this](const std::string& text, int start) {
        // Only the address of the text travels, so the click must be handled before this call
        // returns; OnWindowMessage reads the string through WParam.
        platform::SendWindowMessage(*this, WM_CHAT_LINKCLICKED, reinterpret_cast<std::uintptr_t>(&text), start);
    });
}

// Defined here because the header only forward-declares CFacePickerWnd, and destroying the
// unique_ptr needs the complete type.
CGameChatView::~CGameChatView() = default;

// The order matters: the fonts come before the setFont calls, the picker before SetFaceFolder so
// that it gets the folder too, and the widgets before Layout, which does nothing while one of them
// is missing.
void CGameChatView::OnInitialUpdate() {
    CreateFonts();
    CreateFaceButton();
    CreateInputBox();
    picker_ = std::make_unique<CFacePickerWnd>();
    picker_->SetOwner(this);
    log_->setReadOnly(true);
    SetMaxTextSize(kMaxTextSize);
    log_->SetDefaultFont();
    log_->SetLinksEnabled(false);
    input_->setFont(paneFont_);
    faceButton_->setFont(paneFont_);
    input_->setFocus();
    if (const CGameApp* app = GetApp()) SetFaceFolder(app->GetFaceDir());
    Layout(width(), height());
}

void CGameChatView::CreateFonts() { paneFont_ = platform::DefaultGuiFont(); }

void CGameChatView::CreateInputBox() {
    input_ = new QComboBox(this);
    platform::SetControlId(*input_, kInputId);
    // Must come before lineEdit() is used below: a combo box that is not editable has no line edit
    // to connect to.
    input_->setEditable(true);
    input_->setInsertPolicy(QComboBox::NoInsert);  // the pane adds each text it sends
    // With a text height of 16 pixels this gives 200 / 16 = 12 rows; the lower bound of 1 covers a
    // font taller than the whole drop-down height.
    input_->setMaxVisibleItems(std::max(1, kDropDownHeight / input_->fontMetrics().height()));
    input_->hide();  // until the game is entered
    connect(input_->lineEdit(), &QLineEdit::returnPressed, this, [this] { SendChatNoEcho(); });
}

void CGameChatView::CreateFaceButton() {
    faceButton_ = new CImageButton(this);
    platform::SetControlId(*faceButton_, kFaceButtonId);
    faceButton_->SetIconLookup(IconResource);
    connect(faceButton_, &QPushButton::clicked, this, [this] { OnFaceButton(); });
    faceButton_->show();
}

void CGameChatView::OnClientResized(int cx, int cy) { Layout(cx, cy); }

// The input row keeps its height h at the bottom and the log takes the rest. For a 300 x 200 pane
// with h = 20, the log is 300 x 180, the input 280 x 20 at (0, 180) and the face button 20 x 20 at
// (280, 180). A resize that arrives before OnInitialUpdate finds no widgets and is ignored.
void CGameChatView::Layout(int cx, int cy) {
    if (cx == 0 || cy == 0 || !log_ || !input_ || !faceButton_) return;
    int h = input_->height();
    if (h == 0) h = kDefaultInputHeight;
    log_->setGeometry(0, 0, cx, cy - h);
    if (faceButtonShown_) {
        input_->setGeometry(0, cy - h, cx - h, h);
        faceButton_->setGeometry(cx - h, cy - h, h, h);
    } else {
        input_->setGeometry(0, cy - h, cx, h);
        // The button is not hidden but shrunk to nothing at the pane's corner, so ShowFaceButton
        // needs only the flag and a new layout.
        faceButton_->setGeometry(cx, cy, 0, 0);
    }
}

void CGameChatView::ShowFaceButton(bool show) {
    faceButtonShown_ = show;
    Layout(width(), height());
}

void CGameChatView::OnDraw(QPainter& painter, const QRect& dirty) {
    platform::TileBitmap(painter, dirty, QPixmap(), kBackground);
}

// For the text messages WParam must point to a live std::string, which is read before this
// returns; a sender may therefore pass a local string only with a call that waits.
// WM_FACE_SELECTED carries the face number itself. False means the message was not handled here.
bool CGameChatView::OnWindowMessage(platform::WindowMessageEvent& message) {
    switch (message.Message()) {
    case WM_GAME_ENTERED: OnGameEntered(); return true;
    case WM_CHAT_APPENDLINE: AppendChatLine(*reinterpret_cast<const std::string*>(message.WParam())); return true;
    case WM_CHAT_SETINPUT:
        input_->setEditText(QString::fromStdString(*reinterpret_cast<const std::string*>(message.WParam())));
        return true;
    case WM_CHAT_CLEAR: ClearLog(); return true;
    case WM_CHAT_LINKCLICKED: OnLinkClicked(*reinterpret_cast<const std::string*>(message.WParam())); return true;
    case WM_FACE_SELECTED: SendFace(static_cast<int>(message.WParam())); return true;
    default: return false;
    }
}

// ---- sending

std::string CGameChatView::TypedText() const {
    return std::string(CutToGbkBytes(input_->currentText().toStdString(), kChatTextMaxBytes));
}

// The first send passes because lastSend_ is empty. The unsigned difference stays right when the
// tick count wraps: from 0xFFFFFF00 to 0x700 it is 2048, so the send is allowed.
bool CGameChatView::MaySendNow() const { return !lastSend_ || ticks_() - *lastSend_ >= kMinSendIntervalMs; }

void CGameChatView::Sent(const std::string& typed) {
    input_->addItem(QString::fromStdString(typed));  // duplicates stay, the newest last
    // Adding to an empty combo box makes the new item current and shows its text, so the selection
    // is dropped before the box is cleared.
    input_->setCurrentIndex(-1);
    input_->clearEditText();
    lastSend_ = ticks_();
}

void CGameChatView::SendChatNoEcho() {
    const std::string typed = TypedText();
    if (typed.empty() || !MaySendNow()) return;  // a text sent too soon stays in the box
    if (CGameApp* app = GetApp())
        if (CGameClient* client = app->GetGameClient()) client->SendChatNoEcho(typed);
    Sent(typed);
}

// Differs from SendChatNoEcho in the client call and in writing the line to the log itself.
void CGameChatView::SendChat() {
    const std::string typed = TypedText();
    if (typed.empty() || !MaySendNow()) return;
    if (CGameApp* app = GetApp())
        if (CGameClient* client = app->GetGameClient()) client->SendChat(typed);
    AppendChatLine(ChatEchoLine(typed));
    Sent(typed);
}

// Sent is not used, since a face has no typed text: a half-written message stays in the box and
// only the time guard restarts.
void CGameChatView::SendFace(int face) {
    if (!MaySendNow()) return;
    if (CGameApp* app = GetApp())
        if (CGameClient* client = app->GetGameClient()) client->SendChat(FaceChatText(face));
    AppendChatLine(FaceEchoLine(face));
    lastSend_ = ticks_();
}

// ---- the log

void CGameChatView::AppendChatLine(const std::string& markup) {
    if (!markup.empty()) log_->AppendLine(markup);
}

// The larger size cap and the links must be on before the line is appended and go back after it,
// which works because the message is handled before SendWindowMessage returns. At 20 twips to the
// point the cap rises from 15 to 150 points. Afterwards the log has kMaxTextSize and no links,
// whatever was set before.
void CGameChatView::AppendNotice(const std::string& text) {
    SetMaxTextSize(kNoticeMaxTextSize);
    EnableLinks(true);
    platform::SendWindowMessage(*this, WM_CHAT_APPENDLINE, reinterpret_cast<std::uintptr_t>(&text), 0);
    EnableLinks(false);
    SetMaxTextSize(kMaxTextSize);
}

void CGameChatView::SetMaxTextSize(int twips) { log_->SetMaxFontSize(twips); }

void CGameChatView::EnableLinks(bool on) {
    log_->SetLinksEnabled(on);
    log_->EnableAutoUrlDetect(on);
}

void CGameChatView::ClearLog() { log_->clear(); }

void CGameChatView::SetFaceButtonIcon(unsigned iconId) { faceButton_->SetIconById(iconId, 0); }

void CGameChatView::SetFaceFolder(const std::string& folder) {
    // Without a picker only the log gets the folder.
    if (picker_) picker_->SetFaceFolder(folder);
    log_->SetFaceFolder(folder);
}

// The file is read as GBK. A file that cannot be opened adds nothing. The cut comes before the
// trimming, so leading blanks count towards the 1023 bytes; trimming also removes the carriage
// return of a Windows line end.
void CGameChatView::LoadQuickPhrases(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        line.resize(std::min(line.size(), kQuickPhraseMaxChars));
        input_->addItem(QString::fromStdString(platform::GbkToUtf8(Trimmed(line))));
    }
}

void CGameChatView::OnLinkClicked(const std::string& linkText) {
    // A widget still holding the mouse from the click would go on receiving its events while the
    // page is opened.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    bool identity = false;
    std::string target = log_->GetLinkTarget(linkText, &identity);
    if (target.empty()) target = linkText;
    target = Trimmed(target);
    CGameApp* app = GetApp();
    if (!app) return;
    const platform::ScopedWaitCursor busy;
    // The host check sees the same trimmed target that is opened, and is asked only when the link
    // wants the sign; both must agree for a 1.
    app->OpenUrl(target, identity && MayCarrySign(*app, target) ? 1 : 0);
}

void CGameChatView::OnFaceButton() {
    if (!picker_) return;  // before the pane's initial update
    if (!picker_->IsLoaded()) {
        const platform::ScopedWaitCursor busy;
        picker_->LoadFaces();
    }
    // Puts the picker's bottom right corner on the button's top right corner: with that corner at
    // (800, 600), a 300 x 200 picker goes to (500, 400). The size is read after the faces are
    // loaded.
    const QPoint buttonTopRight = faceButton_->mapToGlobal(QPoint(faceButton_->width(), 0));
    picker_->move(buttonTopRight.x() - picker_->width(), buttonTopRight.y() - picker_->height());
    picker_->show();
}

// ---- entering the game and the notification lines

void CGameChatView::OnGameEntered() {
    input_->show();
    CGameApp* app = GetApp();
    if (!app) return;
    AppendChatLine(ChatLineBuilder(*app).WelcomeLine());
    if (GameFrame* frame = app->GetMainFrame()) frame->StartNoticeDownload();
}

// Runs build before returning, so callers may capture their arguments by reference. Without an
// application nothing is built, and an empty result appends nothing.
void CGameChatView::AppendBuilt(const std::function<ChatLines(const ChatLineBuilder&)>& build, Route route) {
    CGameApp* app = GetApp();
    if (!app) return;
    for (const std::string& line : build(ChatLineBuilder(*app))) {
        if (route == Route::Application)
            app->AppendChatLine(line);
        else
            platform::SendWindowMessage(*this, WM_CHAT_APPENDLINE, reinterpret_cast<std::uintptr_t>(&line), 0);
    }
}

void CGameChatView::OnLookerOnEnter(const SeatRecord& looker) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.LookerOnEnter(looker); });
}
void CGameChatView::OnLookerLeft(const SeatRecord& looker) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.LookerLeft(looker); });
}
void CGameChatView::OnChat(Body body) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.Chat(body); });
}
void CGameChatView::OnTextMessage(Body body) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.TextMessage(body); });
}
void CGameChatView::OnSilverChanged(Body body) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.SilverChanged(body); });
}
void CGameChatView::OnAward(Body body) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.Award(body); });
}
void CGameChatView::OnOtherGameResult(Body body) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.OtherGameResult(body); });
}
// The body is left unnamed because the line does not depend on it.
void CGameChatView::OnTableChanged(Body) {
    AppendBuilt([](const ChatLineBuilder& lines) { return lines.TableChanged(); });
}
void CGameChatView::OnCallPlayer(Body body) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.CallPlayer(body); });
}
void CGameChatView::OnPlayerSeated(const SeatRecord& seat) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.PlayerSeated(seat); });
}
void CGameChatView::OnPlayerLeftTable(const SeatRecord& seat) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.PlayerLeftTable(seat); });
}
void CGameChatView::OnRandomTableAssigned() {
    AppendBuilt([](const ChatLineBuilder& lines) { return lines.RandomTableAssigned(); });
}
void CGameChatView::OnMemberAmulet(Body body) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.MemberAmulet(body); });
}
void CGameChatView::OnClothingChanged(Body body) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.ClothingChanged(body); });
}
void CGameChatView::OnMemberChanged(Body body) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.MemberChanged(body); });
}
// Takes the application's route, as do the handlers below; the ones above use the default and
// write to this pane.
void CGameChatView::OnLotteryInfo(Body body) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.LotteryInfo(body); }, Route::Application);
}
void CGameChatView::OnLotteryInfo2(Body body) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.LotteryInfo2(body); }, Route::Application);
}
void CGameChatView::OnLotteryResult(Body body) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.LotteryResult(body); }, Route::Application);
}
void CGameChatView::OnLotteryBroadcast(Body body) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.LotteryBroadcast(body); }, Route::Application);
}
void CGameChatView::OnSystemMessage(Body body) {
    AppendBuilt([&](const ChatLineBuilder& lines) { return lines.SystemMessage(body); }, Route::Application);
}
