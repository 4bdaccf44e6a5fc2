// The tool's command line: cd-tool [-b] [-f TEMPLATE] -o OUTPUT [-e EXPRESSION] SCRIPT...
// Paths may be written in Windows form, with backslashes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cdtool {

struct Options {
  bool batch = false;  // -b: run without asking anything; the tool never asks, so it changes nothing
  std::string templatePath;
  std::string outputPath;
  std::vector<std::string> expressions;
  std::vector<std::string> scripts;
};

// Returns the options, or nothing with `error` set.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);

// A Windows-form relative or absolute path with '\' turned into '/'.
std::string hostPath(std::string path);

}  // namespace cdtool
