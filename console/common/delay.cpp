/*
 * Busy-waits by running the kernel's idle loop once per unit.
 */
#include <common/delay.h>

#include <sdk/kernel.h>

void delayUnits(int32_t n) {
  for (int32_t unit = 0; unit < n; ++unit) eeIdleLoop(kDelayUnitIterations);
}
