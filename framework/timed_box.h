#pragma once
// The countdown boxes as the application asks for them (dialog template 143): a text,
// the two captions, the countdown, the style that picks icon and buttons (0, 16, 33, 48
// or 65), extra sizes, OK only, focus on OK, and for the modeless form a link that OK
// opens. The dialogs implement the service; the application's TimedMessageBox,
// ShowTimedMessage and ShowTimedMessage2 call it.
#include <string>

struct TimedBox {
    std::string text;
    std::string okCaption = "确定";
    std::string cancelCaption = "取消";
    int seconds = 0;  // the countdown; a modal box writes back the seconds left
    int style = 0;
    int extraHeight = 0;
    int extraWidth = 0;
    int okOnly = 0;
    int focusOnOk = 0;
    std::string link;  // opened by OK (ShowTimedMessage2)
    int linkWithSign = 0;
};

class TimedBoxService {
public:
    virtual ~TimedBoxService() = default;
    // The modal box: the button pressed (1 OK, 2 Cancel); the seconds left go back into
    // the box.
    virtual int TimedMessageBox(TimedBox& box) = 0;
    // The modeless box, shown at once; dismissing it closes the main window.
    virtual void ShowTimedMessage(const TimedBox& box) = 0;
    // The same with the box's link, which OK opens.
    virtual void ShowTimedMessage2(const TimedBox& box) = 0;
};
