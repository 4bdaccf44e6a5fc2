// The primary volume descriptor as the script sees it: a table with the text fields sysid,
// volid, volsetid, pubid, prepid, appid, copyright, abstract and biblio, and the dates volcreat,
// modif, volexp and voleff, each a table of year, month, day, hour, minute, second, hundredths
// and offset.
#pragma once

#include "iso_records.h"

#include <lua.hpp>

namespace cdtool {

void pushPvd(lua_State* L, const PvdFields& pvd);
// Reads the table at `table`; a field of the wrong type or out of range is a script error.
PvdFields readPvd(lua_State* L, int table);

}  // namespace cdtool
