// The functions, methods and constants a disc script sees: createpvd, Buffer, Input, the
// template `cdutil`, the image `iso` with foreword, setbasics, createdir, createfile,
// createsector and close, the directory-tree method setbasicsxa, MODE2_FORM1 and MODE2.
#pragma once

#include "output_image.h"
#include "template_image.h"
#include "volume.h"

#include <lua.hpp>

namespace cdtool {

struct ScriptContext {
  Volume& volume;
  OutputImage& image;
  const TemplateImage* templateImage;  // null without -f; `cdutil` is nil then
  bool closed = false;
};

// Sets the globals of the tool in `L`; `context` must outlive the state.
void installApi(lua_State* L, ScriptContext& context);

}  // namespace cdtool
