#include "run.h"

#include "lua_api.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace cdtool {
namespace {

using LuaState = std::unique_ptr<lua_State, decltype(&lua_close)>;

LuaState newScriptState() {
  LuaState L(luaL_newstate(), &lua_close);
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

// Runs the chunk on top of the stack; a failure becomes a runtime_error with Lua's message.
void call(lua_State* L, int loadStatus) {
  if (loadStatus == LUA_OK) loadStatus = lua_pcall(L, 0, 0, 0);
  if (loadStatus != LUA_OK) {
    std::string message = luaL_tolstring(L, -1, nullptr);
    lua_pop(L, 2);
    throw std::runtime_error(message);
  }
}

}  // namespace

int run(const Options& options, std::ostream& err) {
  try {
    std::optional<TemplateImage> templ;
    if (!options.templatePath.empty()) templ = TemplateImage::load(options.templatePath);
    Volume volume;
    OutputImage image(options.outputPath);
    ScriptContext context{volume, image, templ ? &*templ : nullptr};
    {
      LuaState L = newScriptState();
      installApi(L.get(), context);
      for (const std::string& script : options.scripts) call(L.get(), luaL_loadfilex(L.get(), script.c_str(), "t"));
      for (const std::string& e : options.expressions)
        call(L.get(), luaL_loadbufferx(L.get(), e.data(), e.size(), "=(-e)", "t"));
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
