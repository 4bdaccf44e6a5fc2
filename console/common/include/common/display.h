// The TV picture and frame pacing: one drawing context for the whole program, set up
// from the settings record, one frame per vertical blank.
#pragma once

#include <sdk/gskit.h>

#include <cstdint>

// Clears, sets the display mode of the current video mode, binds the font, clears
// again and ends the first frame. Always 0.
int setupDisplay(GsDriver& context);
// Sets the display mode of the current video mode again and ends a frame. Always 0.
int applyVideoMode(GsDriver& context);
// Sends the queued drawing, waits for the start of the next vertical blank and swaps
// the buffers. Always 0.
int endFrame(GsDriver& context);
// The y a screen draws at: stretched by 1.14 in PAL FIX (rounded down, as the
// console's single-precision multiply gives it), else unchanged.
int32_t scaleY(int32_t y);
