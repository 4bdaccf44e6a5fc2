// Removal of an installed application from memory card 1, confirmed in a small dialog.
#pragma once

#include <sdk/gskit.h>

#include <cstdint>

// Dialog modes.
inline constexpr int32_t kRemovePlain = 0;      // opened from the menu item REMOVE
inline constexpr int32_t kRemoveCorrupted = 1;  // opened because the start file cannot be opened

// Runs the dialog for an application until CROSS. Returns the list position to use next: the
// application itself when the user keeps it or its removal cannot be saved, 0 after a removal.
// menuPosition only reaches drawMenu, which draws the menu without a highlight.
int32_t removeDialog(GsDriver& context, int32_t application, int32_t menuPosition, int32_t mode);

// Draws the dialog (choice 0 "Yes remove", 1 "No leave") into the current frame. Always 0.
int drawRemoveDialog(GsDriver& context, int32_t choice, int32_t application, int32_t mode);

// Takes the application's record out of the settings record, saves the settings file and then
// deletes the application's folder under "mc0:/BOOT". 0, or the failed save's result: the
// record is then put back and nothing is deleted.
int removeApplication(int32_t index);
