/*
 * Connects a disc script to the volume, the output image and the script budget. `installApi`
 * limits chunk loading, registers a metatable for each of the five userdata kinds, and publishes
 * `iso`, the optional `cdutil`, the constructors `Buffer` and `Input`, `createpvd` and the two
 * sector-mode constants. Every `iso` method first passes through `openIso`, which refuses once
 * `close` has succeeded. Each method then charges the memory or spends the work it causes before
 * asking `Volume` to act. Buffers and inputs keep their value in an optional that their finaliser
 * empties, and the finaliser refunds the bytes that were charged for it.
 */
#include "lua_api.h"

#include "input_path.h"
#include "pvd_table.h"

#include <new>
#include <optional>
#include <stdexcept>
#include <string>

namespace cdtool {
namespace {

// Metatable names in the registry; `luaL_checkudata` and `luaL_testudata` recognise a userdata
// only by the metatable it was given here.
constexpr const char* kIsoType = "cdtool.iso";
constexpr const char* kTemplateType = "cdtool.template";
constexpr const char* kDirTreeType = "cdtool.dirtree";
constexpr const char* kBufferType = "cdtool.buffer";
constexpr const char* kInputType = "cdtool.input";
// A second reference to the `iso` userdata, so that `setbasicsxa` still reaches it after the
// script reassigns the global.
constexpr const char* kIsoKey = "cdtool.iso.object";  // registry slot of the one `iso` object

// Bytes collected by `Buffer:write`; `checkSource` copies them whole into a file's source.
struct BufferData {
  std::vector<std::uint8_t> bytes;
};

// Runs `body` and turns a C++ exception into a script error at the caller's line.
template <typename Body>
int guarded(lua_State* L, Body body) {
  try {
    return body();
  } catch (const std::exception& e) {
    // The exception's text becomes the script error; `luaL_error` does not return, and the return
    // only gives the expression its type.
    return luaL_error(L, "%s", e.what());
  }
}

// Builds `T` in fresh userdata that has no user values, then attaches the metatable registered
// under `type`. Lua frees this memory without running `~T`, so a value that owns memory needs the
// `__gc` finaliser.
template <typename T>
T* pushObject(lua_State* L, const char* type, T value) {
  void* memory = lua_newuserdatauv(L, sizeof(T), 0);
  T* object = new (memory) T(std::move(value));
  luaL_setmetatable(L, type);
  return object;
}

// Objects with a finaliser hold their value in an optional that the finaliser empties: another
// object's finaliser can still reach the object afterwards, and its methods then fail cleanly.
template <typename T>
using Finalised = std::optional<T>;

// The live value of argument `arg` of type `type`; null when it is of another type and not
// `required`.
template <typename T>
T* liveObject(lua_State* L, int arg, const char* type, bool required = true) {
  // `luaL_testudata` yields null for any other type, which lets `checkSource` try buffer and input
  // in turn; `luaL_checkudata` raises a type error instead.
  void* memory = required ? luaL_checkudata(L, arg, type) : luaL_testudata(L, arg, type);
  if (!memory) return nullptr;
  auto& object = *static_cast<Finalised<T>*>(memory);
  // The userdata is still reachable but its optional was emptied by `finalise`.
  if (!object) luaL_error(L, "bad argument #%d (the object was already finalised)", arg);
  return &*object;
}

// `kept` gives the bytes that were charged for the value; they are refunded before `reset`
// destroys it. A second run finds the optional empty and refunds nothing.
template <typename T, std::size_t (*kept)(const T&)>
int finalise(lua_State* L) {
  auto& object = *static_cast<Finalised<T>*>(lua_touserdata(L, 1));
  if (object) ScriptBudget::of(L).refund(kept(*object));
  object.reset();
  return 0;
}

// Bytes the tool keeps for an object beyond its Lua userdata.
std::size_t keptBy(const BufferData& buffer) { return buffer.bytes.size(); }
// The same amount that `newInput` charges, so the refund in `finalise` balances it.
std::size_t keptBy(const InputFile& input) { return input.scriptPath.size() + input.hostPath.size(); }

// A rough size of what the volume keeps for an entry or a sector besides its data.
constexpr std::size_t kItemCost = sizeof(Entry) + 128;

// The userdata holds a pointer to the context given to `installApi`. After a successful `close`,
// every method raises an error here.
ScriptContext& openIso(lua_State* L) {
  ScriptContext& c = **static_cast<ScriptContext**>(luaL_checkudata(L, 1, kIsoType));
  if (c.closed) luaL_error(L, "the image is already closed");
  return c;
}

// A raw `Entry` pointer with no finaliser; the userdata never frees the entry.
Entry* checkDir(lua_State* L, int arg) { return *static_cast<Entry**>(luaL_checkudata(L, arg, kDirTreeType)); }

// Taking the length keeps names with embedded zero bytes whole.
std::string checkName(lua_State* L, int arg) {
  std::size_t size = 0;
  const char* s = luaL_checklstring(L, arg, &size);
  return std::string(s, size);
}

// --- global functions ----------------------------------------------------------------------

int createpvd(lua_State* L) {
  // With no argument or nil, the table holds empty strings and all-zero dates; otherwise the
  // template's descriptor is copied.
  const auto* t = lua_isnoneornil(L, 1) ? nullptr
                                         : *static_cast<const TemplateImage**>(luaL_checkudata(L, 1, kTemplateType));
  pushPvd(L, t ? t->pvd() : PvdFields{});
  return 1;
}

int newBuffer(lua_State* L) {
  // An empty buffer keeps no bytes, so nothing is charged.
  pushObject(L, kBufferType, Finalised<BufferData>(BufferData{}));
  return 1;
}

int bufferWrite(lua_State* L) {
  auto* buffer = liveObject<BufferData>(L, 1, kBufferType);
  std::size_t size = 0;
  const char* text = luaL_checklstring(L, 2, &size);
  // Both checks come before the append, so a hit bound leaves the buffer unchanged. Example:
  // writing 6400 bytes adds 6400 to memory in use and 100 to the work count.
  ScriptBudget::of(L).charge(L, size);
  ScriptBudget::of(L).spend(L, size);
  return guarded(L, [&] {
    buffer->bytes.insert(buffer->bytes.end(), text, text + size);
    return 0;
  });
}

int newInput(lua_State* L) {
  std::string path = checkName(L, 1);
  std::optional<InputFile> input;
  guarded(L, [&] {
    input = resolveInput(path);
    return 0;
  });
  ScriptBudget::of(L).charge(L, keptBy(*input));
  pushObject(L, kInputType, Finalised<InputFile>(std::move(input)));
  return 1;
}

int setbasicsxa(lua_State* L) {
  Entry* entry = checkDir(L, 1);
  // The method's own argument 1 is the directory tree; it is swapped for the stored `iso` so that
  // `openIso` applies its closed check.
  lua_getfield(L, LUA_REGISTRYINDEX, kIsoKey);
  lua_replace(L, 1);
  openIso(L).volume.setXa(entry);
  return 0;
}

// --- methods of `iso` ----------------------------------------------------------------------

void pushDirTree(lua_State* L, Entry* entry) { pushObject(L, kDirTreeType, entry); }

int foreword(lua_State* L) {
  ScriptContext& c = openIso(L);
  const auto* t = *static_cast<const TemplateImage**>(luaL_checkudata(L, 2, kTemplateType));
  // Copying the system area is counted as work before it happens.
  c.budget.spend(L, Volume::kSystemSectors * kFormlessDataSize);
  return guarded(L, [&] {
    c.volume.setSystemArea(t->systemArea());
    return 0;
  });
}

int setbasics(lua_State* L) {
  ScriptContext& c = openIso(L);
  // `readPvd` raises any field error before the volume is touched.
  PvdFields pvd = readPvd(L, 2);
  return guarded(L, [&] {
    pushDirTree(L, c.volume.setBasics(std::move(pvd)));
    return 1;
  });
}

int createdir(lua_State* L) {
  ScriptContext& c = openIso(L);
  Entry* parent = checkDir(L, 2);
  std::string name = checkName(L, 3);
  // Charged before the entry is made, so a hit bound leaves the volume unchanged.
  c.budget.charge(L, kItemCost + name.size());
  return guarded(L, [&] {
    pushDirTree(L, c.volume.createDir(parent, name));
    return 1;
  });
}

// The file's source, charged to the script as the volume keeps a copy of it.
FileSource checkSource(lua_State* L, int arg) {
  // A buffer is copied, so later writes to it do not change the file. Its bytes are charged again
  // for that copy and spent as copying work.
  if (auto* buffer = liveObject<BufferData>(L, arg, kBufferType, false)) {
    ScriptBudget::of(L).charge(L, buffer->bytes.size());
    ScriptBudget::of(L).spend(L, buffer->bytes.size());
    FileSource copy;
    guarded(L, [&] {
      copy = buffer->bytes;
      return 0;
    });
    return copy;
  }
  if (auto* input = liveObject<InputFile>(L, arg, kInputType, false)) {
    // Only the two paths are kept for an input, so only they are charged.
    ScriptBudget::of(L).charge(L, keptBy(*input));
    return *input;
  }
  // `luaL_typeerror` does not return; the return below is never reached.
  luaL_typeerror(L, arg, "Buffer or Input");
  return {};
}

int createfile(lua_State* L) {
  ScriptContext& c = openIso(L);
  Entry* dir = checkDir(L, 2);
  std::string name = checkName(L, 3);
  // The name is charged before the source argument is examined.
  c.budget.charge(L, kItemCost + name.size());
  FileSource source = checkSource(L, 4);
  return guarded(L, [&] {
    pushDirTree(L, c.volume.createFile(dir, name, std::move(source)));
    return 1;
  });
}

// A table of byte values indexed from 0; missing entries are zero.
std::vector<std::uint8_t> checkSectorBytes(lua_State* L, int arg, std::size_t room) {
  // `lua_next` visits keys in no set order, so the vector grows to the highest index plus one and
  // gaps stay zero. Example: {[0]=1, [5]=2} gives six bytes: 1, 0, 0, 0, 0, 2.
  luaL_checktype(L, arg, LUA_TTABLE);
  std::vector<std::uint8_t> bytes;
  lua_pushnil(L);
  while (lua_next(L, arg) != 0) {
    int keyOk = 0, valueOk = 0;
    const lua_Integer index = lua_tointegerx(L, -2, &keyOk);
    const lua_Integer value = lua_tointegerx(L, -1, &valueOk);
    // `room` is the data size of the chosen mode, so no index can reach past the sector's data.
    if (!keyOk || index < 0 || static_cast<std::size_t>(index) >= room)
      luaL_error(L, "sector byte index must be an integer from 0 to %d", static_cast<int>(room) - 1);
    if (!valueOk || value < 0 || value > 255) luaL_error(L, "sector byte values must be integers from 0 to 255");
    if (bytes.size() <= static_cast<std::size_t>(index)) bytes.resize(static_cast<std::size_t>(index) + 1, 0);
    bytes[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
    // Only the value is popped; `lua_next` needs the key left on the stack to find the next entry.
    lua_pop(L, 1);
  }
  return bytes;
}

int createsector(lua_State* L) {
  ScriptContext& c = openIso(L);
  const lua_Integer mode = luaL_checkinteger(L, 3);
  // Spent before the table is read, so reading even a full table is already counted.
  c.budget.spend(L, kFormlessDataSize);  // the table is read up to that many bytes
  if (mode != static_cast<int>(SectorMode::Mode2) && mode != static_cast<int>(SectorMode::Mode2Form1))
    return luaL_error(L, "unsupported sector mode %d", static_cast<int>(mode));
  const auto sectorMode = static_cast<SectorMode>(mode);
  std::vector<std::uint8_t> bytes =
      checkSectorBytes(L, 2, sectorMode == SectorMode::Mode2 ? kFormlessDataSize : kForm1DataSize);
  // Only the bytes actually read are charged: the highest index plus one, not the mode's full
  // size.
  c.budget.charge(L, kItemCost + bytes.size());
  return guarded(L, [&] {
    c.volume.createSector(sectorMode, std::move(bytes));
    return 0;
  });
}

int closeIso(lua_State* L) {
  ScriptContext& c = openIso(L);
  return guarded(L, [&] {
    // `closed` is set only after the volume has been written without an exception.
    c.volume.write(c.image);
    c.closed = true;
    return 0;
  });
}

void newType(lua_State* L, const char* type, const luaL_Reg* methods, lua_CFunction gc) {
  luaL_newmetatable(L, type);
  lua_newtable(L);
  luaL_setfuncs(L, methods, 0);
  // Methods live in the `__index` table, which is what makes the `obj:method()` form work.
  lua_setfield(L, -2, "__index");
  lua_pushboolean(L, false);  // what getmetatable shows instead; setmetatable is refused
  lua_setfield(L, -2, "__metatable");
  if (gc) {
    lua_pushcfunction(L, gc);
    lua_setfield(L, -2, "__gc");
  }
  lua_pop(L, 1);
}

// Script-loading functions of the base library may only load text, and none reads files.
void restrictLoading(lua_State* L) {
  // Without `dofile` and `loadfile`, scripts cannot load chunks from files.
  lua_pushnil(L);
  lua_setglobal(L, "dofile");
  lua_pushnil(L);
  lua_setglobal(L, "loadfile");
  // The wrapper forces mode `'t'`, so binary chunks are refused. It passes the environment only
  // when one was given, because an explicit nil environment would leave the chunk without globals.
  luaL_dostring(L,
                "local load, select = load, select\n"
                "function _G.load(chunk, name, mode, ...)\n"
                "  if select('#', ...) > 0 then return load(chunk, name, 't', ...) end\n"
                "  return load(chunk, name, 't')\n"
                "end");
}

}  // namespace

void installApi(lua_State* L, ScriptContext& context) {
  // Runs before the tool's globals exist; it needs the base library, which the state already has
  // open.
  restrictLoading(L);
  static const luaL_Reg isoMethods[] = {{"foreword", foreword},       {"setbasics", setbasics},
                                        {"createdir", createdir},     {"createfile", createfile},
                                        {"createsector", createsector}, {"close", closeIso},
                                        {nullptr, nullptr}};
  static const luaL_Reg dirMethods[] = {{"setbasicsxa", setbasicsxa}, {nullptr, nullptr}};
  static const luaL_Reg bufferMethods[] = {{"write", bufferWrite}, {nullptr, nullptr}};
  static const luaL_Reg none[] = {{nullptr, nullptr}};
  newType(L, kIsoType, isoMethods, nullptr);
  newType(L, kTemplateType, none, nullptr);
  newType(L, kDirTreeType, dirMethods, nullptr);
  newType(L, kBufferType, bufferMethods, finalise<BufferData, keptBy>);
  newType(L, kInputType, none, finalise<InputFile, keptBy>);

  // The userdata holds only a pointer to `context`, which is why the context must outlive the
  // state.
  pushObject(L, kIsoType, &context);
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, kIsoKey);
  lua_setglobal(L, "iso");
  if (context.templateImage) {
    pushObject(L, kTemplateType, context.templateImage);
    lua_setglobal(L, "cdutil");
  }
  lua_register(L, "createpvd", createpvd);
  lua_register(L, "Buffer", newBuffer);
  lua_register(L, "Input", newInput);
  // These are the numeric values that `createsector` accepts as its mode argument.
  lua_pushinteger(L, static_cast<int>(SectorMode::Mode2Form1));
  lua_setglobal(L, "MODE2_FORM1");
  lua_pushinteger(L, static_cast<int>(SectorMode::Mode2));
  lua_setglobal(L, "MODE2");
}

}  // namespace cdtool
