#pragma once
// The headless client's side panes, when the test asks for them (WYD_E2E_PANES): the
// framework's chat pane, player list and advert pane side by side in one offscreen
// window. They write what they show into the state file, and the test drives them with
// lines it appends to a command file, read every 20 ms:
//
//   say <text>            the text typed into the chat input and Enter pressed
//   face <n>              the face picker opened and face n clicked
//   notice <mark-up>      a system notice appended as the frame does
//   chatlink <text>       a click on the chat log's link with that text
//   menu <user>           a right click on the user's row (the menu stays open)
//   pick <command>        the open menu's item chosen
//   dblclick <user>       a double click on the user's row
//   click <element id>    a click on that element of the advert page
//   clicktext <text>      the advert pane presses its links with that text
//   toast <user>          the user's request to see my cards
//   shot <name> <window|chat|list|menu|advert|toast>   a screenshot into WYD_E2E_SCREENSHOTS
//
// Web pages the client opens go to a recording opener (http, https and file), which the
// state lists, with an open menu, a rising toast and the number of screenshots taken.
#include <QObject>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CAdvertView;
class CGameChatView;
class CGamePlayerView;

namespace testing_support {
class UrlRecorder;
}

namespace e2e {

class PaneWindow : public QObject {
public:
    PaneWindow(std::string commandPath, std::string screenshotFolder);
    ~PaneWindow() override;

    CGameChatView& Chat() const { return *chat_; }
    CGamePlayerView& Players() const { return *players_; }
    // The panes' part of WM_GAME_ENTERED; the advert pane loads the page.
    void OnGameEntered(const std::string& advertUrl);
    // What the panes show, as state lines.
    std::string State() const;
    // The commands appended since the last call; true when any ran.
    bool RunNewCommands();

private:
    void Run(const std::string& command, const std::string& argument);
    int RowOf(int userId) const;
    QPoint RowPoint(int row) const;
    void Shot(const std::string& name, const std::string& what);

    std::string commandPath_;
    std::string screenshotFolder_;
    size_t commandsDone_ = 0;
    int shots_ = 0;
    std::unique_ptr<testing_support::UrlRecorder> opener_;
    std::unique_ptr<QWidget> window_;
    CGameChatView* chat_;
    CGamePlayerView* players_;
    CAdvertView* advert_;
};

}  // namespace e2e
