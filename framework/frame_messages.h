#pragma once
// The window messages of the main frame and the panes (a block marked heap is freed by
// its receiver).
#include <cstdint>

enum : uint32_t {
    WM_GAME_ENTERED = 0x85B1,  // the game was entered; the frame tells every pane
    WM_DLGBAR_LAYOUT = 0x85B2,
    WM_CHAT_CLEAR = 0x85B3,
    WM_SKIN_CHANGE = 0x85B4,      // frame: skin menu id; comm dialog: heap std::string* skin.ini path
    WM_CHAT_APPENDLINE = 0x85B5,  // chat pane: mark-up text
    WM_CHAT_SETINPUT = 0x85B6,
    WM_FACE_SELECTED = 0x85B7,
    WM_CHAT_LINKCLICKED = 0x85B8,
    WM_LINK_OPEN = 0x85B9,
    WM_ADVERT_NAVIGATE = 0x85BA,   // advert pane: heap URL
    WM_SESSION_ACCEPTED = 0x8615,  // the frame, from itself: the hall's table data was taken
    WM_SESSION_ENTER = 0x8616,     // the frame, from itself: send the enter request
    WM_NOTICE_DOWNLOADED = 0x8617,
    WM_URL_OPENED = 0x8618,
    WM_HALL_PLAYERINFO = 0x8679,
    WM_CARDVIEW_ANSWER = 0x867A,
    WM_QUIT_ANSWER = 0x8D20,
};

// The frame's timers.
enum : unsigned {
    IDT_HALL_WATCHDOG = 1,  // 1000 ms: the program ends once the hall is gone
    IDT_NOTICE_DOWNLOAD = 2,
    IDT_CLOSE_DELAY = 3,  // 3000 ms once
    IDT_APPLY_SKIN = 4,
    IDT_NET_STATS = 5,
    IDT_IDLE_KICK = 1005,
};
inline constexpr int kHallWatchdogMs = 1000;
inline constexpr int kCloseDelayMs = 3000;
