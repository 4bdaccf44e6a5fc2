/*
 * Maps a script's input path onto a host file. parts splits the path and refuses absolute,
 * colon-bearing or ".." forms. findEntry then walks one folder level at a time, preferring the
 * exact UTF-8 name and otherwise taking the single case-insensitive Windows-1252 match.
 * resolveInput canonicalises the result with realpath and requires it to lie below the working
 * folder, be a regular file and fit in 32 bits. Error messages show the script's text converted
 * from the code page.
 */
#include "input_path.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <stdexcept>
#include <optional>
#include <sys/stat.h>
#include <vector>

#include "code_page/code_page.h"

namespace cdtool {
namespace {

// A script's text as the host shows it, quoted.
std::string shown(const std::string& text) { return "'" + corvane::from_code_page(text) + "'"; }

std::vector<std::string> parts(const std::string& scriptPath) {
  // Any ':' anywhere is refused, not only a drive prefix such as C:.
  if (scriptPath.empty() || scriptPath.front() == '/' || scriptPath.front() == '\\' ||
      scriptPath.find(':') != std::string::npos)
    throw std::runtime_error("input " + shown(scriptPath) + " is not a path inside the working folder");
  std::vector<std::string> out;
  std::string part;
  for (std::size_t i = 0; i <= scriptPath.size(); ++i) {
    // A virtual separator after the last character flushes the final part through the same code as
    // the others.
    const char c = i < scriptPath.size() ? scriptPath[i] : '/';
    if (c != '/' && c != '\\') {
      part += c;
      continue;
    }
    if (part == "..") throw std::runtime_error("input " + shown(scriptPath) + " leads outside the working folder");
    // Empty parts from doubled separators and "." parts are dropped, so "a//./b" gives {a, b}.
    if (!part.empty() && part != ".") out.push_back(part);
    part.clear();
  }
  if (out.empty()) throw std::runtime_error("input " + shown(scriptPath) + " names no file");
  return out;
}

// The entry of `dir` that the script's `name` (Windows-1252) stands for: the host's UTF-8 form of
// it if present, else the one entry whose Windows-1252 name matches it without regard to case. A
// host name that has no Windows-1252 form matches no script name.
std::string findEntry(const std::string& dir, const std::string& name) {
  struct stat st;
  const std::string exact = dir + "/" + corvane::from_code_page(name);
  // lstat does not follow links, so a symlink entry counts as found here. realPath resolves it
  // later, and the resolved path must still pass the folder check.
  if (lstat(exact.c_str(), &st) == 0) return exact;
  std::string found;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::optional<std::string> own = corvane::code_page_name(e->d_name);
      if (!own || !corvane::same_ignoring_case(*own, name)) continue;
      // A second case-insensitive match is refused rather than guessing between them, and the
      // folder is closed before throwing.
      if (!found.empty()) {
        closedir(d);
        throw std::runtime_error("ambiguous name " + shown(name) + " in '" + dir + "'");
      }
      found = dir + "/" + e->d_name;
    }
    closedir(d);
  }
  // An empty result tells the caller that nothing matched, which resolveInput reports as ENOENT.
  if (found.empty()) errno = ENOENT;
  return found;
}

std::string realPath(const std::string& path) {
  char buffer[PATH_MAX];
  // An empty string means realpath failed, and errno is left as realpath set it for the caller's
  // message.
  return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

}  // namespace

InputFile resolveInput(const std::string& scriptPath) {
  std::string host = ".";
  for (const std::string& part : parts(scriptPath)) {
    host = findEntry(host, part);
    if (host.empty())
      throw std::runtime_error("cannot open input " + shown(scriptPath) + ": " + std::strerror(ENOENT));
  }
  const std::string base = realPath(".");
  const std::string resolved = realPath(host);
  if (resolved.empty()) throw std::runtime_error("cannot open input " + shown(scriptPath) + ": " + std::strerror(errno));
  // The comparison includes the trailing '/', so with base /w a resolved path like /w2/x fails. A
  // path resolving to the working folder itself also fails.
  if (base.empty() || resolved.compare(0, base.size() + 1, base + "/") != 0)
    throw std::runtime_error("input " + shown(scriptPath) + " leads outside the working folder");
  struct stat st;
  if (stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    throw std::runtime_error("input " + shown(scriptPath) + " is not a file");
  // The size must fit the 32-bit field of InputFile.
  if (st.st_size > 0xFFFFFFFFLL) throw std::runtime_error("input " + shown(scriptPath) + " is larger than 4 GiB");
  return {corvane::from_code_page(scriptPath), resolved, static_cast<std::uint32_t>(st.st_size)};
}

}  // namespace cdtool
