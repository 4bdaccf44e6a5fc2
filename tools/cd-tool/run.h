// One run of the tool: load the template, run the scripts and expressions, keep the image only
// when everything succeeded and the script closed it.
#pragma once

#include "command_line.h"
#include "script_budget.h"

#include <ostream>

namespace cdtool {

// Returns the exit code; failures are reported on `err`, naming their cause.
int run(const Options& options, std::ostream& err, ScriptBounds bounds = {});

}  // namespace cdtool
