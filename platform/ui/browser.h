#pragma once
// Opening a web address in the user's browser: only http and https addresses, and never
// through a shell, so a text from outside cannot start a program or open a local file.
#include <QString>

namespace platform {

// False, opening nothing, for anything but a valid http or https address.
bool OpenInBrowser(const QString& url);

}  // namespace platform
