/*
 * Converts `PvdFields` to and from a Lua table. Parallel arrays of Lua field names and member
 * pointers map the name at index i to the member at index i. `pushPvd` builds a table with nine
 * strings and four date subtables; `readPvd` checks each field and reads it back. Missing text
 * fields stay empty, while every date must be a table whose missing parts read as 0.
 */
#include "pvd_table.h"

namespace cdtool {
namespace {

// Must stay in the same order and length as `kTextMembers`.
constexpr const char* kTextFields[] = {"sysid", "volid", "volsetid", "pubid", "prepid",
                                       "appid", "copyright", "abstract", "biblio"};
std::string PvdFields::*const kTextMembers[] = {&PvdFields::sysid,    &PvdFields::volid,  &PvdFields::volsetid,
                                                &PvdFields::pubid,    &PvdFields::prepid, &PvdFields::appid,
                                                &PvdFields::copyright, &PvdFields::abstract, &PvdFields::biblio};
// Must stay in the same order and length as `kDateMembers`.
constexpr const char* kDateFields[] = {"volcreat", "modif", "volexp", "voleff"};
VolumeDate PvdFields::*const kDateMembers[] = {&PvdFields::volcreat, &PvdFields::modif, &PvdFields::volexp,
                                               &PvdFields::voleff};

// One date part's Lua name, its member and its inclusive range, shared by `pushPvd` and
// `readDate`.
struct DatePart {
  const char* name;
  int VolumeDate::*member;
  int low, high;
};
// Month 0 and day 0 are allowed, so an all-zero date passes. An offset of -48 to 52 quarter-hours
// spans -12:00 to +13:00.
constexpr DatePart kDateParts[] = {{"year", &VolumeDate::year, 0, 9999},       {"month", &VolumeDate::month, 0, 12},
                                   {"day", &VolumeDate::day, 0, 31},           {"hour", &VolumeDate::hour, 0, 23},
                                   {"minute", &VolumeDate::minute, 0, 59},     {"second", &VolumeDate::second, 0, 59},
                                   {"hundredths", &VolumeDate::hundredths, 0, 99}, {"offset", &VolumeDate::offset, -48, 52}};

}  // namespace

void pushPvd(lua_State* L, const PvdFields& pvd) {
  // 13 slots: nine text fields and four dates.
  lua_createtable(L, 0, 13);
  for (std::size_t i = 0; i < std::size(kTextFields); ++i) {
    // `lua_pushstring` stops at the first zero byte, so text containing one is cut there.
    lua_pushstring(L, (pvd.*kTextMembers[i]).c_str());
    lua_setfield(L, -2, kTextFields[i]);
  }
  for (std::size_t i = 0; i < std::size(kDateFields); ++i) {
    lua_createtable(L, 0, 8);
    for (const DatePart& part : kDateParts) {
      lua_pushinteger(L, (pvd.*kDateMembers[i]).*part.member);
      lua_setfield(L, -2, part.name);
    }
    lua_setfield(L, -2, kDateFields[i]);
  }
}

namespace {

VolumeDate readDate(lua_State* L, int table, const char* field) {
  VolumeDate date;
  // A missing or non-table date raises an error; `luaL_error` does not return.
  if (lua_getfield(L, table, field) != LUA_TTABLE) luaL_error(L, "pvd.%s must be a table", field);
  for (const DatePart& part : kDateParts) {
    lua_getfield(L, -1, part.name);
    int isInteger = 0;
    const lua_Integer v = lua_tointegerx(L, -1, &isInteger);
    // Nil is allowed and reads as 0, since `lua_tointegerx` gives 0 for it. Integral floats such
    // as 3.0 pass the check.
    if (!lua_isnil(L, -1) && (!isInteger || v < part.low || v > part.high))
      luaL_error(L, "pvd.%s.%s must be an integer from %d to %d", field, part.name, part.low, part.high);
    date.*part.member = static_cast<int>(v);
    lua_pop(L, 1);
  }
  // Pops the date table pushed by the `lua_getfield` above.
  lua_pop(L, 1);
  return date;
}

}  // namespace

PvdFields readPvd(lua_State* L, int table) {
  luaL_checktype(L, table, LUA_TTABLE);
  PvdFields pvd;
  for (std::size_t i = 0; i < std::size(kTextFields); ++i) {
    lua_getfield(L, table, kTextFields[i]);
    if (!lua_isnil(L, -1)) {
      // `lua_isstring` also accepts numbers; `lua_tostring` then gives their text.
      if (!lua_isstring(L, -1)) luaL_error(L, "pvd.%s must be a string", kTextFields[i]);
      // Assigning from the C string stops at the first embedded zero byte.
      pvd.*kTextMembers[i] = lua_tostring(L, -1);
    }
    lua_pop(L, 1);
  }
  for (std::size_t i = 0; i < std::size(kDateFields); ++i) pvd.*kDateMembers[i] = readDate(L, table, kDateFields[i]);
  return pvd;
}

}  // namespace cdtool
