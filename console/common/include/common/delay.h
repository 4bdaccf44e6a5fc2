// The busy-wait pause of both programs: it keeps the last frame on the screen or gives a
// driver time, reading nothing and drawing nothing.
#pragma once

#include <cstdint>

// Iterations of the empty counting loop in one unit: about 0.455 s on the console.
inline constexpr uint32_t kDelayUnitIterations = 16777216;

// Runs n units back to back; returns at once for n of 0 or less.
void delayUnits(int32_t n);
