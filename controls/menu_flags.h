#pragma once
// Menu item flags and states, as menu templates and menu calls carry them.
enum : unsigned {
    MF_STRING = 0x0,
    MF_BYCOMMAND = 0x0,
    MF_ENABLED = 0x0,
    MF_UNCHECKED = 0x0,
    MF_GRAYED = 0x1,
    MF_DISABLED = 0x2,
    MF_CHECKED = 0x8,
    MF_POPUP = 0x10,
    MF_MENUBARBREAK = 0x20,
    MF_MENUBREAK = 0x40,
    MF_END = 0x80,  // in a template: the last item of its level
    MF_OWNERDRAW = 0x100,
    MFT_RADIOCHECK = 0x200,
    MF_BYPOSITION = 0x400,
    MF_SEPARATOR = 0x800,
};

// Placement and return flags of tracking a menu.
enum : unsigned {
    TPM_RIGHTBUTTON = 0x2,
    TPM_RIGHTALIGN = 0x8,
    TPM_RETURNCMD = 0x100,
};
