// The bounds of one disc script: the memory its Lua state and the tool's objects made for it may
// take, and the Lua instructions it may run. Work done for the script outside its instructions
// (memory it has filled, bytes the tool copies for it) counts as one instruction per 64 bytes, so
// that a few instructions cannot stand for unbounded work. Once a bound is hit every further
// instruction fails, so no `pcall` can keep the script going, and the run ends with the bound's
// message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <lua.hpp>

namespace cdtool {

struct ScriptBounds {
  // The builder's largest disc (100 applications of 101 files, long names) needs about 15 MiB
  // and 350,000 instructions; both bounds stay far above that.
  std::size_t memoryBytes = std::size_t{1} << 30;
  std::uint64_t instructions = 1'000'000'000;
};

class ScriptBudget {
 public:
  explicit ScriptBudget(ScriptBounds bounds) : bounds_(bounds) {}
  ScriptBudget(const ScriptBudget&) = delete;
  ScriptBudget& operator=(const ScriptBudget&) = delete;

  // A new Lua state that allocates through this budget and counts its instructions; null when
  // even the state cannot be made. The budget must outlive the state.
  lua_State* newState();

  // The budget of a state made by newState.
  static ScriptBudget& of(lua_State* L);

  // Counts `bytes` that the tool keeps for the script; raises a script error past the bound.
  void charge(lua_State* L, std::size_t bytes);
  void refund(std::size_t bytes);
  // Counts the work of handling `bytes` for the script; raises a script error past the bound.
  void spend(lua_State* L, std::size_t bytes);

  // The message of the bound that was hit, or empty.
  const std::string& exceeded() const { return exceeded_; }

 private:
  static void* allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize);
  static void countInstructions(lua_State* L, lua_Debug* ar);
  bool fits(std::size_t more) const { return more <= bounds_.memoryBytes - used_; }
  void hit(std::string message);

  ScriptBounds bounds_;
  lua_State* state_ = nullptr;
  std::size_t used_ = 0;
  std::uint64_t executed_ = 0;
  std::string exceeded_;
};

}  // namespace cdtool
