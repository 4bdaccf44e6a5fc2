// The disc program's screens, in the order main runs them: install, options (with the
// centring screen), ready.
#pragma once

#include <sdk/gskit.h>

// Offers the install until START has written the boot program to memory card 1. Returns 0
// once the install succeeded.
int installScreen(GsDriver& context);
// Centre screen, video mode and language; START saves the settings. Returns 0.
int optionScreen(GsDriver& context);
// Moves the picture with the D-pad until START. Returns 0.
int centerScreen(GsDriver& context);
// Tells the user to reset the console; never returns.
[[noreturn]] void readyScreen(GsDriver& context);
