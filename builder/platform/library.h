// Shared libraries loaded at run time by name, and their functions found by name.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace corvane {

// A loaded library; unloaded when destroyed.
class Library {
 public:
  virtual ~Library() = default;
  // The address of an exported function, or null when the library has none of that name.
  virtual void* symbol(const char* name) const = 0;
};

// Loads libraries by their platform-neutral name ("iso").
class LibraryLoader {
 public:
  virtual ~LibraryLoader() = default;
  // The loaded library, or null when it cannot be loaded.
  virtual std::unique_ptr<Library> load(std::string_view name) = 0;
  // The file that `name` stands for, as messages name it ("libiso.so").
  virtual std::string file_name(std::string_view name) const = 0;
};

// Loads libraries from one folder, under the platform's library file name.
class HostLibraryLoader : public LibraryLoader {
 public:
  explicit HostLibraryLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // A loader for the folder that holds the running program.
  static HostLibraryLoader beside_program();

  std::unique_ptr<Library> load(std::string_view name) override;
  std::string file_name(std::string_view name) const override;

 private:
  std::filesystem::path folder_;
};

}  // namespace corvane
