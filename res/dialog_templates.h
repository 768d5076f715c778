#pragma once
// The program's dialog templates as control tables (platform/ui/dialog_template.h): the
// panes, dialogs, popups and bars the windows are built from, by template id.
#include <span>

#include "platform/ui/dialog_template.h"

namespace res {

// The id of every static that no code addresses, as the resource script writes it.
inline constexpr int kUnaddressedStatic = -1;

std::span<const platform::DialogTemplate> DialogTemplates();

// The template with that id, or nullptr.
const platform::DialogTemplate* FindDialogTemplate(int id);

}  // namespace res
