#include "run.h"

#include "lua_api.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace cdtool {
namespace {

using LuaState = std::unique_ptr<lua_State, decltype(&lua_close)>;

LuaState newScriptState(ScriptBudget& budget) {
  LuaState L(budget.newState(), &lua_close);
  if (!L) throw std::runtime_error("out of memory");
  const luaL_Reg libraries[] = {{LUA_GNAME, luaopen_base},
                                {LUA_STRLIBNAME, luaopen_string},
                                {LUA_TABLIBNAME, luaopen_table},
                                {LUA_MATHLIBNAME, luaopen_math}};
  for (const luaL_Reg& lib : libraries) {
    luaL_requiref(L.get(), lib.name, lib.func, 1);
    lua_pop(L.get(), 1);
  }
  return L;
}

int describe(lua_State* L) {
  luaL_tolstring(L, 1, nullptr);
  return 1;
}

// The text of the error value on top of the stack, which it pops. The value's own __tostring runs
// protected: when it fails or gives no text, the value is named by its type.
std::string errorText(lua_State* L) {
  const std::string type = luaL_typename(L, -1);
  lua_pushcfunction(L, describe);
  lua_insert(L, -2);
  std::string text = "the script raised an error value of type " + type;
  if (lua_pcall(L, 1, 1, 0) == LUA_OK && lua_type(L, -1) == LUA_TSTRING) text = lua_tostring(L, -1);
  lua_pop(L, 1);
  return text;
}

// Runs the chunk on top of the stack; a failure becomes a runtime_error with Lua's message, or
// with the message of the script bound that was hit.
void call(lua_State* L, int loadStatus, const ScriptBudget& budget) {
  if (loadStatus == LUA_OK) loadStatus = lua_pcall(L, 0, 0, 0);
  std::string message = loadStatus == LUA_OK ? std::string() : errorText(L);
  if (!budget.exceeded().empty()) message = budget.exceeded();
  if (!message.empty()) throw std::runtime_error(message);
}

}  // namespace

int run(const Options& options, std::ostream& err, ScriptBounds bounds) {
  try {
    std::optional<TemplateImage> templ;
    if (!options.templatePath.empty()) templ = TemplateImage::load(options.templatePath);
    Volume volume;
    OutputImage image(options.outputPath);
    ScriptBudget budget(bounds);
    ScriptContext context{volume, image, templ ? &*templ : nullptr, budget};
    {
      LuaState L = newScriptState(budget);
      installApi(L.get(), context);
      for (const std::string& script : options.scripts)
        call(L.get(), luaL_loadfilex(L.get(), script.c_str(), "t"), budget);
      for (const std::string& e : options.expressions)
        call(L.get(), luaL_loadbufferx(L.get(), e.data(), e.size(), "=(-e)", "t"), budget);
    }
    if (!context.closed) throw std::runtime_error("the script ended without closing the image (iso:close)");
    image.commit();
    return 0;
  } catch (const std::exception& e) {
    err << "cd-tool: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace cdtool
