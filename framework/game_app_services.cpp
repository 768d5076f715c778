// The application's services to the panes, the frame and the game: status texts, chat
// lines, web pages with or without the sign, the silver questions, the relief texts, the
// sound folders and leaving the table.
#include <filesystem>
#include <memory>

#include "controls/gbk_cap.h"
#include "framework/comm_thread.h"
#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/game_frame.h"
#include "framework/gbk_field.h"
#include "framework/saturating.h"
#include "framework/text_utils.h"
#include "platform/core/blocking_wait.h"
#include "platform/core/ini_file.h"

namespace {

// Passes requests from the game and replies from the server on to whatever can show them. Status
// texts travel as heap strings through the comm thread's port, chat lines and idle-kick calls go
// to pane hooks fetched from the main frame, and silver questions open timed boxes. Without a
// frame the pane hooks are null and the calls built on them do nothing. A page opened with the
// sign asks the hall first, so the caller can block before the address reaches the opener.
constexpr int kSilverBoxSeconds = 10;
constexpr size_t kMaxChatLineBytes = 255;
constexpr size_t kOpeningTextCharacters = 32;
constexpr int kOpeningTextSeconds = 15;

// " <z=kv系统通知> <c=255>text\r\n", the text or the fallback, cut at 255 bytes.
std::string SystemNoticeLine(const std::string& text, const char* fallback) {
    const std::string line = FormatText(" <z=kv系统通知> <c=255>%s\r\n", text.empty() ? fallback : text.c_str());
    // The limit counts GBK bytes, where a Chinese character takes two, so it differs from the
    // length of the string held here.
    return std::string(CutToGbkBytes(line, kMaxChatLineBytes));
}

}  // namespace

// Null until RegisterMainWindow has set the frame and again after ForgetMainWindow, so callers
// test the result on each use. The two getters below follow the same rule.
TablePaneHooks* CGameApp::GetTableView() const { return mainFrame_ ? mainFrame_->GetTableView() : nullptr; }
ChatPaneHooks* CGameApp::GetChatView() const { return mainFrame_ ? mainFrame_->GetChatView() : nullptr; }
PlayerPaneHooks* CGameApp::GetPlayerView() const { return mainFrame_ ? mainFrame_->GetPlayerView() : nullptr; }

// The table pane's clock decides whether a hand is being played; without a frame or table pane the
// answer is 0. Room changes rely on this to stay blocked during a hand.
int CGameApp::IsGameRunning() const {
    const TablePaneHooks* table = GetTableView();
    return table && table->IsClockRunning() ? 1 : 0;
}

// Takes ownership of the text. Once posted, the pointer belongs to the receiver of
// WM_COMM_STATUSTEXT; with no comm thread, or when the post fails, nobody else would free it, so
// it is deleted here. Deleting a null text does nothing.
void CGameApp::PostStatusText(std::string* text, int seconds) {
    if (!commThread_ || !commThread_->Port().Post(WM_COMM_STATUSTEXT, reinterpret_cast<uintptr_t>(text), seconds))
        delete text;
}

void CGameApp::ShowStatusText(const std::string& text, int show) {
    // With show at 0 a null pointer is posted and the text is ignored; ConnectServer uses this
    // after a successful version check.
    PostStatusText(show ? new std::string(text) : nullptr, 0);
}

void CGameApp::ShowStatusTextFor(const std::string& text, int seconds) {
    PostStatusText(new std::string(text), seconds);
}

void CGameApp::AppendChatLine(const std::string& markup) {
    if (ChatPaneHooks* chat = GetChatView()) chat->AppendChatLine(markup);
}

void CGameApp::SetupIdleKick() {
    if (TablePaneHooks* table = GetTableView()) table->SetupIdleKick();
}

void CGameApp::StopIdleKickTimer() {
    if (TablePaneHooks* table = GetTableView()) table->StopIdleKickTimer();
}

std::string CGameApp::AppendSignToUrl(const std::string& url, int withSign) {
    if (!withSign) return url;
    std::string withQuery = url;
    // For user 7 and the sign \"ab\" the query is uid=7&sign=ab. When the hall gives no answer,
    // the sign part stays empty and the address is still returned.
    AppendUrlQuery(withQuery, FormatText("uid=%d&sign=%s", GetUserId(), RequestSignFromHall().c_str()));
    return withQuery;
}

void CGameApp::OpenUrl(const std::string& url, int withSign) {
    platform::ScopedWaitCursor busy;
    // Posted before the address is built, since fetching the sign may hold this thread until the
    // hall answers.
    ShowStatusTextFor(FormatText("正在打开%s...", std::string(CutToCharacters(url, kOpeningTextCharacters)).c_str()),
                      kOpeningTextSeconds);
    auto request = std::make_unique<UrlOpenRequest>();
    request->window = mainFrame_ ? mainFrame_->GetWindowId() : platform::kNoWindow;
    request->url = AppendSignToUrl(url, withSign);
    // Either branch takes over the request. Without an opener the completion report runs at once,
    // in this call.
    if (urlOpener_) {
        urlOpener_->OpenLater(std::move(request));
    } else {
        ReportUrlOpened(std::move(request));
    }
}

namespace {

// The ini's address, blanks trimmed, or the page built under the room's advert root.
std::string AdvertUrl(const CGameApp& app, const char* key, const char* page) {
    // A non-blank address in the ini wins. Otherwise game 12 and page banner give the room's
    // advert root followed by /advert/banner/12/xy.htm.
    std::string url = platform::IniFile(app.GetIniPath()).GetString("ADVERT", key);
    TrimSpaces(url);
    if (!url.empty()) return url;
    return FormatText("%s/advert/%s/%d/xy.htm", FieldUtf8(app.GetRoomInfo().advertRoot).c_str(), page,
                      app.GetGameId());
}

}  // namespace

std::string CGameApp::GetBannerAdvertUrl() const { return AdvertUrl(*this, "WWW1", "banner"); }

std::string CGameApp::GetWindowAdvertUrl() const { return AdvertUrl(*this, "WWW3", "window"); }

std::string CGameApp::GetSkinPageUrl() const {
    // The format puts no slash before skin, so SiteRoot has to end in one.
    return FormatText("%sskin/%s/", platform::IniFile(GetIniPath()).GetString("WEB", "SiteRoot").c_str(),
                      internalName_.c_str());
}

void CGameApp::AskAboutSilver(Body reply, bool tooLow) {
    const std::optional<int32_t> carriedField = ReadInt(reply, 8), limitField = ReadInt(reply, 12);
    if (!carriedField || !limitField) return;  // a reply too short to tell shows nothing
    const int carried = *carriedField, limit = *limitField;
    TimedBox box;
    box.seconds = kSilverBoxSeconds;
    // Where no safe-box transfer is allowed, a question would offer something the player cannot
    // do, so a plain notice is shown instead.
    if (!IsSafeBoxTransferAllowed()) {
        box.text = tooLow ? "客官您的银子不够啦，取点银子再来吧！" : "客官，您的银子也太多了，快去存起来吧！";
        box.style = kEndBoxStyle;
        ShowTimedMessage(box);
        return;
    }
    // The subtraction runs in 64 bits because two ints far apart could overflow, and the result is
    // then clamped to int. With a minimum of 1000 and 300 carried, the gap is 700.
    const int gap = ClampToInt(tooLow ? int64_t{limit} - carried : int64_t{carried} - limit);
    box.text = tooLow ? FormatText("本房间最少需携带银子%d两\r\n您只携带了%d两\r\n仍少了%d两,是否从保险箱划银？", limit,
                                   carried, gap)
                      : FormatText("本房间最多可携带银子%d两\r\n您携带了%d两\r\n仍超了%d两,是否将银子存入保险箱？",
                                   limit, carried, gap);
    box.style = kQuestionBoxStyle;
    // OK would hand the amount to the frame's safe-box pane; this program's frame has none.
    TimedMessageBox(box);
}

void CGameApp::OnSilverTooLow(Body reply) { AskAboutSilver(reply, true); }

void CGameApp::OnSilverTooHigh(Body reply) { AskAboutSilver(reply, false); }

void CGameApp::ShowReliefConfigError(int ok, const std::string& text, int /*value*/, Body /*config*/) {
    if (!ok) AppendChatLine(SystemNoticeLine(text, "获取低保活动配置失败!"));
}

void CGameApp::ShowReliefResult(int ok, const std::string& text, int /*value*/, int /*kind*/, int amount) {
    // A failure becomes a chat line, with a fixed text when the server sent none; only a success
    // opens a box.
    if (!ok) {
        AppendChatLine(SystemNoticeLine(text, "领取银子失败!"));
        return;
    }
    TimedBox box;
    box.text = FormatText("已赠送银子%d两到%s中!", amount, "游戏");
    box.seconds = kSilverBoxSeconds;
    box.style = kEndBoxStyle;
    box.okOnly = 1;
    TimedMessageBox(box);
}

void CGameApp::ListSoundFolders(std::vector<std::string>& first, std::vector<std::string>& second) const {
    std::error_code error;
    // The error code keeps a missing Sound folder from throwing: the loop then runs zero times and
    // both lists stay as they were. Entries are sorted by the first character of their name alone,
    // and names starting with anything but 0 or 1 are passed over.
    for (const auto& entry : std::filesystem::directory_iterator(GetExeDir() + "Sound/", error)) {
        const std::string name = entry.path().filename().string();
        if (name[0] == '0') first.push_back(name);
        if (name[0] == '1') second.push_back(name);
    }
}

void CGameApp::LeaveTable() {
    // The seat is given up first, while the connection can still carry the message; closing it
    // comes last.
    if (CGameClient* client = GetGameClient()) client->LeaveSeat(GetUserId(), GetMyChair());
    if (TablePaneHooks* table = GetTableView()) table->ResetTable();
    CloseConnection();
}

void CGameApp::PauseMs(uint32_t ms) { environment_.pause(ms); }

void CGameApp::ShowMessageBox(const std::string& text, const std::string& /*caption*/, unsigned type) {
    platform::ShowMessageBox(text, type);
}
