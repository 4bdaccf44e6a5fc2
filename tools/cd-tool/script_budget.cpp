/*
 * Enforces a script's memory bound and work bound. Memory in use is tracked in `used_`, both by
 * the Lua allocator and by the tool's `charge` and `refund` calls. Work is counted in `executed_`
 * by a count hook and by `spend`, both in units of 64 bytes. `of` recovers the budget from the
 * allocator's userdata. The first bound hit records its message and switches the hook to fire on
 * every instruction, so each later instruction raises the error again.
 */
#include "script_budget.h"

#include <cstdlib>
#include <stdexcept>

namespace cdtool {
namespace {

// Each hook call spends 1000 × 64 bytes, which adds exactly 1000 to `executed_`.
constexpr int kCountStep = 1000;  // instructions between two counts
constexpr std::size_t kBytesPerInstruction = 64;

// Rounds down: the default bound of 1 << 30 shows as "1024 MiB".
std::string mebibytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// An error outside every protected call: leave Lua by an exception instead of aborting.
int panic(lua_State* L) {
  const char* message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : nullptr;
  throw std::runtime_error(message ? message : "error outside the script");
}

}  // namespace

lua_State* ScriptBudget::newState() {
  // `this` is passed as the allocator's userdata, which is how `of` finds the budget.
  state_ = lua_newstate(&ScriptBudget::allocate, this);
  if (!state_) return nullptr;
  lua_atpanic(state_, panic);
  lua_sethook(state_, countInstructions, LUA_MASKCOUNT, kCountStep);
  return state_;
}

ScriptBudget& ScriptBudget::of(lua_State* L) {
  void* budget = nullptr;
  lua_getallocf(L, &budget);
  return *static_cast<ScriptBudget*>(budget);
}

void* ScriptBudget::allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize) {
  auto& budget = *static_cast<ScriptBudget*>(ud);
  if (!block) oldSize = 0;  // then oldSize names the kind of object, not a size
  if (newSize == 0) {
    std::free(block);
    budget.used_ -= oldSize;
    return nullptr;
  }
  // Only growth is checked; shrinking and freeing always succeed. Returning null makes Lua raise a
  // memory error.
  if (newSize > oldSize && !budget.fits(newSize - oldSize)) {
    budget.hit("the script used more than its " + mebibytes(budget.bounds_.memoryBytes) + " of memory");
    return nullptr;
  }
  void* grown = std::realloc(block, newSize);
  // A failed `realloc` leaves `used_` unchanged.
  if (grown) budget.used_ = budget.used_ - oldSize + newSize;
  // Growth also counts as work. Example: growing by 64 KiB adds 1024.
  if (grown && newSize > oldSize) budget.executed_ += (newSize - oldSize) / kBytesPerInstruction;
  return grown;
}

void ScriptBudget::countInstructions(lua_State* L, lua_Debug*) { of(L).spend(L, kCountStep * kBytesPerInstruction); }

void ScriptBudget::charge(lua_State* L, std::size_t bytes) {
  if (!fits(bytes)) {
    hit("the script used more than its " + mebibytes(bounds_.memoryBytes) + " of memory");
    luaL_error(L, "%s", exceeded_.c_str());
  }
  used_ += bytes;
}

// Clamped so that `used_` never wraps below zero.
void ScriptBudget::refund(std::size_t bytes) { used_ -= std::min(bytes, used_); }

void ScriptBudget::spend(lua_State* L, std::size_t bytes) {
  executed_ += bytes / kBytesPerInstruction;
  // Only the first bound hit records its message. After that, every call raises, whichever bound
  // was hit.
  if (exceeded_.empty() && executed_ > bounds_.instructions)
    hit("the script ran more than its " + std::to_string(bounds_.instructions) + " instructions");
  if (!exceeded_.empty()) luaL_error(L, "%s", exceeded_.c_str());
}

// From now on every instruction fails.
void ScriptBudget::hit(std::string message) {
  if (exceeded_.empty()) exceeded_ = std::move(message);
  // A count of 1 runs the hook after each instruction, and `spend` then raises every time.
  if (state_) lua_sethook(state_, countInstructions, LUA_MASKCOUNT, 1);
}

}  // namespace cdtool
