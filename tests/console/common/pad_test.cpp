/*
 * Tests the controller helpers against the fake console. readPadState is checked for reporting a
 * button as pressed only on the read where it becomes held, waitPadStable for its polling, and
 * setupPad for switching to DualShock mode. Each case fills the fake's queues of reads, states or
 * mode tables before the call.
 */
#include <common/pad.h>

#include <gtest/gtest.h>

#include "fake_console.h"

namespace {

// The library's button word for buttons held: their bits are 0.
uint16_t holding(uint32_t buttons) { return static_cast<uint16_t>(~buttons); }

TEST(ReadPadState, ReportsButtonsOnlyInTheReadWhereTheyBecomeHeld) {
  fake::reset();
  // Cleared so the first read treats every held button as newly pressed.
  padState = PadState{};
  const struct {
    std::optional<uint16_t> read;
    bool delivered;
    uint32_t current, pressed;
  } steps[] = {
      {holding(PAD_START), true, PAD_START, PAD_START},  // held at start-up: newly pressed
      {holding(PAD_START), true, PAD_START, 0},          // still held: no repeat
      {std::nullopt, false, PAD_START, 0},               // no data: nothing changes
      {holding(PAD_UP | PAD_DOWN), true, PAD_UP | PAD_DOWN, PAD_UP | PAD_DOWN},
      {holding(PAD_UP | PAD_DOWN | PAD_CROSS), true, PAD_UP | PAD_DOWN | PAD_CROSS, PAD_CROSS},
      {holding(0), true, 0, 0},
      {holding(PAD_UP), true, PAD_UP, PAD_UP},  // released and pressed again
  };
  // All reads are queued first, and each readPadState consumes one; nullopt stands for a read with
  // no data.
  for (const auto& step : steps) fake::console.padReads.push_back(step.read);
  int index = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(index++);
    EXPECT_EQ(readPadState(), step.delivered);
    EXPECT_EQ(padState.current, step.current);
    EXPECT_EQ(padState.pressed, step.pressed);
    // After every read, previous equals current, including the no-data step, where current keeps
    // START.
    EXPECT_EQ(padState.previous, step.current);
  }
}

TEST(WaitPadStable, PollsUntilStableOrFindCtp1) {
  // The first queue reaches FINDCTP1 on the fifth call and leaves its trailing 0 unread. The
  // second becomes stable on the third call.
  for (const auto& [states, calls] : {std::pair{std::deque<int>{0, 1, 5, 7, PAD_STATE_FINDCTP1, 0}, 5},
                                      {std::deque<int>{1, 1, PAD_STATE_STABLE}, 3}}) {
    fake::reset();
    fake::console.padStates = states;
    EXPECT_EQ(waitPadStable(0, 0), 0);
    EXPECT_EQ(fake::console.padStateCalls, calls);
  }
}

TEST(SetupPad, LocksDualShockModeOnlyWhenTheControllerOffersIt) {
  const struct {
    std::vector<int> modes;
    int extendedId;
    bool switched;
  } cases[] = {
      {{}, 1, false},                         // empty mode table
      {{PAD_ID_DIGITAL}, 1, false},           // no DualShock entry
      {{PAD_ID_DIGITAL, PAD_ID_DUALSHOCK}, 1, true},
      {{PAD_ID_DUALSHOCK, PAD_ID_DIGITAL}, 1, true},
      {{PAD_ID_DUALSHOCK}, 0, false},         // no extended functions
  };
  for (const auto& c : cases) {
    fake::reset();
    fake::console.modeTable = c.modes;
    fake::console.extendedId = c.extendedId;
    EXPECT_EQ(setupPad(0, 0), 1);
    // A switch is one main-mode call with the arguments (1, 3). Where DualShock sits in the mode
    // table does not matter, but extendedId 0 prevents the switch.
    const std::vector<std::pair<int, int>> expected =
        c.switched ? std::vector<std::pair<int, int>>{{1, 3}} : std::vector<std::pair<int, int>>{};
    EXPECT_EQ(fake::console.mainModeCalls, expected) << c.modes.size() << " modes";
  }
}

TEST(SetupPad, WaitsForAStableControllerBeforeAndAfterTheSwitch) {
  fake::reset();
  fake::console.modeTable = {PAD_ID_DUALSHOCK};
  // Two polls reach stable before the switch and two after it (EXECCMD, then STABLE), so four
  // calls in all.
  fake::console.padStates = {0, PAD_STATE_STABLE, PAD_STATE_EXECCMD, PAD_STATE_STABLE};
  setupPad(0, 0);
  EXPECT_EQ(fake::console.padStateCalls, 4);
}

}  // namespace
