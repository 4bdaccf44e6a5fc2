/*
 * Reads the arguments in one left-to-right pass. -b sets a flag, and -f, -o and -e each take the
 * next argument as their value. Any other word starting with a dash is rejected, and every
 * remaining word is a script path that has its backslashes turned into slashes.
 */
#include "command_line.h"

#include <algorithm>

namespace cdtool {

std::string hostPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-b") {
      o.batch = true;
    } else if (a == "-f" || a == "-o" || a == "-e") {
      // A value-taking option given as the last argument is an error. Otherwise i is advanced past
      // the value so the value is not read as a script.
      if (i + 1 == args.size()) {
        error = "option " + a + " needs a value";
        return std::nullopt;
      }
      const std::string& value = args[++i];
      if (a == "-f") o.templatePath = hostPath(value);
      if (a == "-o") o.outputPath = hostPath(value);
      if (a == "-e") o.expressions.push_back(value);
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return std::nullopt;
    } else {
      o.scripts.push_back(hostPath(a));
    }
  }
  // Only -o is required. If -f or -o is repeated, the last value wins.
  if (o.outputPath.empty()) {
    error = "no output image given (-o)";
    return std::nullopt;
  }
  return o;
}

}  // namespace cdtool
