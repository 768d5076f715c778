/*
 * Puts the chat, player and advert panes side by side in one window and lets a test script work
 * them. RunNewCommands reads the command file again on each call and hands the complete new lines
 * to Run, which turns them into key presses, clicks and direct calls on the panes. State gives
 * back what the panes show as lines of text, so a script can write a command and wait for its
 * effect to appear. Shot saves pictures of the panes and counts them, and that count is part of
 * the same text.
 */
#include "pane_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <sstream>

#include "controls/chat_rich_edit.h"
#include "controls/image_button.h"
#include "controls/report_list_ctrl.h"
#include "framework/advert_html_ctrl.h"
#include "framework/advert_view.h"
#include "framework/card_view_request_dlg.h"
#include "framework/face_picker_wnd.h"
#include "framework/frame_messages.h"
#include "framework/game_chat_view.h"
#include "framework/game_player_view.h"
#include "framework/text_utils.h"
#include "platform/core/files.h"
#include "platform/ui/control_id.h"
#include "platform/ui/posted_message.h"
#include "support/url_recorder.h"

namespace e2e {
namespace {

constexpr int kChatTemplate = 147, kChatLog = 1005, kPlayerTemplate = 144, kFaceIcon = 152;

// Pictures have no readable text in the log, so they are found by the image format of the
// fragments in each block.
int PicturesIn(const QTextDocument& document) {
    int pictures = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) pictures += it.fragment().charFormat().isImageFormat() ? 1 : 0;
    return pictures;
}

}  // namespace

// The three panes are children of window_, which deletes them, so nothing here deletes them by
// hand. Their widths, 340 + 300 + 380, fill the 1020 of the window.
PaneWindow::PaneWindow(std::string commandPath, std::string screenshotFolder)
    : commandPath_(std::move(commandPath)),
      screenshotFolder_(std::move(screenshotFolder)),
      opener_(std::make_unique<testing_support::UrlRecorder>(QStringList{"http", "https", "file"})),
      window_(std::make_unique<QWidget>()),
      chat_(new CGameChatView(kChatTemplate, kChatLog, window_.get())),
      players_(new CGamePlayerView(kPlayerTemplate, window_.get())),
      advert_(new CAdvertView(window_.get())) {
    window_->resize(1020, 360);
    chat_->setGeometry(0, 0, 340, 360);
    players_->setGeometry(340, 0, 300, 360);
    advert_->setGeometry(640, 0, 380, 360);
    chat_->OnInitialUpdate();
    chat_->SetFaceButtonIcon(kFaceIcon);
    players_->OnInitialUpdate();
    advert_->OnInitialUpdate();
    window_->show();
}

// Deleting opener_ needs the complete UrlRecorder type, which this file includes.
PaneWindow::~PaneWindow() = default;

void PaneWindow::OnGameEntered(const std::string& advertUrl) {
    platform::SendWindowMessage(*chat_, WM_GAME_ENTERED, 0, 0);
    platform::SendWindowMessage(*players_, WM_GAME_ENTERED, 0, 0);
    // Chat and players handle the message before their calls return, but this one is posted. It
    // therefore owns a copy of the address, since advertUrl may be gone when it is handled.
    platform::PostOwnedMessage(*advert_, WM_GAME_ENTERED, std::make_unique<std::string>(advertUrl));
}

std::string PaneWindow::State() const {
    std::string state;
    std::istringstream log(chat_->Log()->toPlainText().toStdString());
    for (std::string line; std::getline(log, line);)
        if (!line.empty()) state += "chat " + line + "\n";
    state += FormatText("chatpictures %d\n", PicturesIn(*chat_->Log()->document()));
    const CReportListCtrl& list = *players_->List();
    // Cells are looked up by column title, so the order of the columns does not matter. A missing
    // column gives an empty text and the row is still written.
    const auto cell = [&](int row, const char* title) {
        const int column = list.FindColumn(title);
        return column < 0 ? std::string() : list.GetItemText(row, column).toStdString();
    };
    for (int row = 0; row < list.GetItemCount(); ++row)
        state += FormatText("row %d %u %s %s %s %s %s\n", row, list.GetItemData(row), cell(row, "用户名").c_str(),
                            cell(row, "级别").c_str(), cell(row, "积分").c_str(), cell(row, "银子").c_str(),
                            cell(row, "旁观对象").c_str());
    const CAdvertHtmlCtrl& browser = *advert_->Browser();
    state += "advert " + browser.url().toString().toStdString() + " | " + browser.title().toStdString() + "\n";
    for (const QString& url : opener_->opened) state += "opened " + url.toStdString() + "\n";
    // The toast is a top-level window of its own, not a child of window_, so it is looked for
    // among the application's windows.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* toast = qobject_cast<CCardViewRequestDlg*>(top); toast && toast->isVisible())
            state += FormatText("toast %d\n", toast->Motion().VisibleHeight());
    // A script can wait for this line before it sends "pick", which does nothing without an open
    // menu.
    if (qobject_cast<QMenu*>(QApplication::activePopupWidget())) state += "menu open\n";
    state += FormatText("shots %d\n", shots_);
    return state;
}

bool PaneWindow::RunNewCommands() {
    std::string text;
    if (!platform::ReadWholeFile(commandPath_, text)) return false;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // For "say hi\nsho" the last piece, "sho", is dropped and does not count as done. It runs on a
    // later call, once its newline is there.
    if (!text.empty() && text.back() != '\n') lines.pop_back();  // still being written
    bool ran = false;
    while (commandsDone_ < lines.size()) {
        // The count goes up before Run. If a command starts an event loop and this method is
        // called again inside it, that call goes on with the next line instead of repeating this
        // one, and the outer loop then sees the advanced count.
        const std::string& line = lines[commandsDone_++];
        const size_t space = line.find(' ');
        // "shot a menu" splits into "shot" and "a menu". A line without a space is all command,
        // with an empty argument.
        Run(line.substr(0, space), space == std::string::npos ? std::string() : line.substr(space + 1));
        ran = true;
    }
    return ran;
}

// Callers take a negative row to mean that the user is not in the list.
int PaneWindow::RowOf(int userId) const { return players_->List()->FindItemByData(static_cast<uint32_t>(userId)); }

// The row must exist. The item's rectangle is in viewport coordinates, so the viewport does the
// mapping and not the list around it.
QPoint PaneWindow::RowPoint(int row) const {
    const CReportListCtrl& list = *players_->List();
    return list.viewport()->mapToGlobal(list.visualItemRect(list.topLevelItem(row)).center());
}

// An unknown command is ignored. Commands that take a number need one, because std::stoi and
// std::stoul throw on other text.
void PaneWindow::Run(const std::string& command, const std::string& argument) {
    if (command == "say") {
        chat_->InputBox()->setEditText(QString::fromStdString(argument));
        // Return goes to the line edit inside the box, so the text is sent the way a typed one is.
        QTest::keyClick(chat_->InputBox()->lineEdit(), Qt::Key_Return);
    } else if (command == "face") {
        // The face button's handler runs first, before the picker is asked for its faces.
        chat_->OnFaceButton();
        for (CImageButton* face : chat_->FacePicker()->FaceButtons())
            if (platform::ControlId(*face) == std::stoi(argument)) face->click();
    } else if (command == "notice") {
        chat_->AppendNotice(argument);
    } else if (command == "chatlink") {
        // The message carries the address of argument itself. That holds because the message is
        // sent, not posted, and so is handled before this call returns.
        platform::SendWindowMessage(*chat_, WM_CHAT_LINKCLICKED, reinterpret_cast<std::uintptr_t>(&argument), 0);
    } else if (command == "menu") {
        // The menu runs its own loop: the commands that follow come while it is open.
        const int row = RowOf(std::stoi(argument));
        // The zero timer lets Run and its caller finish before the menu's loop starts. With this
        // as the context, the call is dropped if the window goes first.
        if (row >= 0) QTimer::singleShot(0, this, [this, row] { players_->OnContextMenu(RowPoint(row)); });
    } else if (command == "pick") {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // The entry is found by the number in its data, not by its text, then made active so
            // that Return picks it.
            for (QAction* action : menu->actions())
                if (action->data().toUInt() == static_cast<unsigned>(std::stoul(argument))) menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        }
    } else if (command == "dblclick") {
        const int row = RowOf(std::stoi(argument));
        QWidget* viewport = players_->List()->viewport();
        if (row < 0) return;
        // A widget is given the second click alone; the first comes before it.
        const QPoint at = viewport->mapFromGlobal(RowPoint(row));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    } else if (command == "click") {
        // The script runs in the page after this call has returned, so its effect shows in a later
        // State. The id stands between single quotes and must not contain one.
        advert_->Browser()->page()->runJavaScript(
            QStringLiteral("document.getElementById('%1').click()").arg(QString::fromStdString(argument)));
    } else if (command == "clicktext") {
        advert_->Browser()->ClickLinkByText(argument);
    } else if (command == "toast") {
        players_->ShowCardViewRequest(std::stoi(argument));
    } else if (command == "shot") {
        const size_t space = argument.find(' ');
        Shot(argument.substr(0, space), space == std::string::npos ? "window" : argument.substr(space + 1));
    }
}

void PaneWindow::Shot(const std::string& name, const std::string& what) {
    QWidget* widget = window_.get();
    if (what == "chat") widget = chat_;
    if (what == "list" || what == "menu") widget = players_;
    if (what == "advert") widget = advert_;
    // With no toast open, the picture is of the whole window.
    if (what == "toast")
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<CCardViewRequestDlg*>(top)) widget = top;
    QImage shot = widget->grab().toImage();
    if (QWidget* menu = QApplication::activePopupWidget(); what == "menu" && menu) {
        // The open menu over the list, where it stands on the screen.
        const QPoint at = menu->mapToGlobal(QPoint(0, 0)) - widget->mapToGlobal(QPoint(0, 0));
        // With a list of 300 x 360 and a menu of 120 x 200 at (-20, 100), the union starts at
        // (-20, 0) and is 320 x 360. The list is then drawn at x 20 and the menu at x 0, so
        // neither is cut off.
        const QRect both = QRect(QPoint(0, 0), shot.size()).united(QRect(at, menu->size()));
        QImage composed(both.size(), QImage::Format_RGB32);
        composed.fill(Qt::white);
        QPainter painter(&composed);
        painter.drawImage(-both.topLeft(), shot);
        painter.drawImage(at - both.topLeft(), menu->grab().toImage());
        painter.end();
        shot = composed;
    }
    if (!screenshotFolder_.empty()) shot.save(QString::fromStdString(screenshotFolder_ + name + ".png"), "PNG");
    // The count goes up after the save, so a script that sees the new number can open the file. It
    // also goes up when there is no folder and nothing is saved.
    ++shots_;
}

}  // namespace e2e
