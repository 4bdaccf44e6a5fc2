// The boot program's entry and its main menu: the list of installed applications on the
// right, the menu (REMOVE, OPTION, CREDITS) on the left, the help line, the free space of
// memory card 1 and the button captions.
#pragma once

#include <sdk/gskit.h>

#include <cstdint>

// Rows of the application list on screen.
inline constexpr int kListRows = 8;

// Menu items.
inline constexpr int kMenuRemove = 0;
inline constexpr int kMenuOption = 1;
inline constexpr int kMenuCredits = 2;

// Index of the application shown in the list's first row. The main menu moves it; the remove
// dialog and the install screen set it back to 0.
extern int32_t listScrollTop;

// The boot program's main function: start-up, then the main-menu loop. Returns 0 only when
// the controller port cannot be opened; otherwise it is left only by starting a program.
int mainMenu();

// Draws the menu column, the help line, the free-space text, the captions and, when focus is
// not 0, the highlight of the selected item with its selection dot. listPosition names the
// application of REMOVE's help line. Always 0.
int drawMenu(GsDriver& context, int32_t selection, int32_t focus, int32_t listPosition);

// Draws the application list with its scroll bar, the highlighted application's description
// and, while the list has the focus (focus 0), the selection dot. Always 0.
int drawAppList(GsDriver& context, int32_t cursor, int32_t focus, int32_t savedListPosition);
