#pragma once
// Message boxes as the program asks for them: a text, the buttons and the icon by the
// platform's type bits, the button pressed as the answer. The UI installs the box that
// shows; tests install one that answers. Without one nothing is shown: the answer is No
// for a question, OK otherwise.
#include <functional>
#include <string>

namespace platform {

enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

using MessageBoxHandler = std::function<int(const std::string& text, unsigned type)>;

// The previous handler comes back, so a test can put it back.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
int ShowMessageBox(const std::string& text, unsigned type);

}  // namespace platform
