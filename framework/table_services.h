#pragma once
// What the table pane's request wrappers need of the application besides its game
// client: the comm dialog's status text around a request, a pause of the UI thread that
// keeps the windows painted, the relief outcomes and a plain message box. The
// application implements it; tests record it.
#include <cstdint>
#include <string>

#include "framework/body_reader.h"

class TableServices {
public:
    virtual ~TableServices() = default;

    // Shows the text in the comm dialog until it is replaced; show 0 hides the dialog.
    virtual void ShowStatusText(const std::string& text, int show) = 0;
    virtual void PauseMs(uint32_t ms) = 0;
    virtual void ShowReliefConfigError(int ok, const std::string& text, int value, Body config) = 0;
    virtual void ShowReliefResult(int ok, const std::string& text, int value, int kind, int amount) = 0;
    // The type's icon bits as the platform's message box takes them.
    virtual void ShowMessageBox(const std::string& text, const std::string& caption, unsigned type) = 0;
};
