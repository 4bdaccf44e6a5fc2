/*
 * Loads shared libraries with dlopen from one folder, found through the running program's
 * /proc/self/exe link, and wraps each handle so that destroying the wrapper unloads it with
 * dlclose.
 */
#include "platform/library.h"

#include <dlfcn.h>

#include <system_error>

namespace corvane {

namespace {

class DlLibrary : public Library {
 public:
  explicit DlLibrary(void* handle) : handle_(handle) {}
  ~DlLibrary() override { dlclose(handle_); }
  DlLibrary(const DlLibrary&) = delete;
  DlLibrary& operator=(const DlLibrary&) = delete;

  void* symbol(const char* name) const override { return dlsym(handle_, name); }

 private:
  void* handle_;
};

}  // namespace

// When the link cannot be read, the loader falls back to ".", the current working folder.
HostLibraryLoader HostLibraryLoader::beside_program() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return HostLibraryLoader(error ? std::filesystem::path(".") : program.parent_path());
}

std::unique_ptr<Library> HostLibraryLoader::load(std::string_view name) {
  // A full path, so that only the library beside the program is taken.
  const auto path = folder_ / file_name(name);
  // RTLD_NOW resolves every symbol at load, so a library with unresolved symbols fails here;
  // RTLD_LOCAL keeps its symbols from serving libraries loaded later.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  return std::make_unique<DlLibrary>(handle);
}

std::string HostLibraryLoader::file_name(std::string_view name) const {
  // For example "iso" becomes "libiso.so".
  return "lib" + std::string(name) + ".so";
}

}  // namespace corvane
