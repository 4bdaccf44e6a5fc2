/*
 * Checks that delayUnits runs one eeIdleLoop of 16777216 iterations for each unit, and does
 * nothing for zero or negative counts.
 */
#include <common/delay.h>

#include <gtest/gtest.h>

#include "fake_console.h"

TEST(DelayUnits, RunsWholeUnitsOfTheCountingLoop) {
  fake::reset();
  delayUnits(3);
  EXPECT_EQ(fake::console.idleLoops, (std::vector<uint32_t>{16777216, 16777216, 16777216}));
}

TEST(DelayUnits, ReturnsAtOnceForZeroOrLess) {
  fake::reset();
  delayUnits(0);
  delayUnits(-1);
  delayUnits(INT32_MIN);
  EXPECT_TRUE(fake::console.idleLoops.empty());
}
