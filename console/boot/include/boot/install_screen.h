// The install screen: the applications of a medium's install script with their status.
#pragma once

#include <sdk/gskit.h>

#include <cstdint>

// Index of the script entry in the list's first row.
extern int32_t scriptTop;

// Reads the install script of source (2 disc, 3 USB storage) and lists it until TRIANGLE;
// CROSS installs or upgrades the entry under the cursor. listCursor and menuCursor only reach
// drawMenu. Always 0.
int32_t appInstallScreen(GsDriver& ctx, int32_t listCursor, int32_t menuCursor, int32_t source);

// The first frame's header: the medium's icon and "CHECK INSTALL SCRIPT". Always 0.
int32_t drawScriptHeader(GsDriver& ctx, int32_t source);
// The list of every later frame. Always 0.
int32_t drawScriptList(GsDriver& ctx, int32_t cursor);
