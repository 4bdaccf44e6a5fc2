// The functions, methods and constants a disc script sees: createpvd, Buffer, Input, the
// template `cdutil`, the image `iso` with foreword, setbasics, createdir, createfile,
// createsector and close, the directory-tree method setbasicsxa, MODE2_FORM1 and MODE2.
#pragma once

#include "output_image.h"
#include "script_budget.h"
#include "template_image.h"
#include "volume.h"

#include <lua.hpp>

namespace cdtool {

struct ScriptContext {
  Volume& volume;
  OutputImage& image;
  const TemplateImage* templateImage;  // null without -f; `cdutil` is nil then
  ScriptBudget& budget;
  bool closed = false;
};

// Sets the globals of the tool in `L`; `context` must outlive the state. The script reaches the
// tool's objects only through their methods: their metatables are hidden from it.
void installApi(lua_State* L, ScriptContext& context);

}  // namespace cdtool
