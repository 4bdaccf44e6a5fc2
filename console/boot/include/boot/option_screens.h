// The boot program's option, centring and credits screens, drawn beside the main menu.
#pragma once

#include <sdk/gskit.h>

#include <cstdint>

// Runs the option screen (centre the picture, video mode, language) until TRIANGLE, which
// saves the settings file. savedListPosition and menuPosition only reach drawMenu. Always 0.
int optionScreen(GsDriver& context, int32_t savedListPosition, int32_t menuPosition);
// Runs the centring screen until TRIANGLE; the direction buttons move the picture. Always 0.
int centerScreen(GsDriver& context, int32_t savedListPosition, int32_t menuPosition);
// Shows the credits until TRIANGLE. Always 0.
int creditsScreen(GsDriver& context, int32_t savedListPosition);

// Painters of the three screens. Always 0.
int drawOptions(GsDriver& context, int32_t selection);
int drawCentering(GsDriver& context);
int drawCredits(GsDriver& context);
