// The I/O processor as a registry of resident modules: ROM modules loaded by path
// and carried images loaded from main memory switch on the services they stand for.
#pragma once

#include <sdk/iop.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

class FileServer;

// Services a program can ask whether they are there.
enum class IopService { Controller, MemoryCard, DiscFileSystem, ExtendedFileServer, UsbMassStorage };

class IopModules {
 public:
  // Power-on state: what the console left running when it started the program.
  IopModules();

  // Reboot with the ROM's default modules; the loader patches are lost too.
  void reboot();
  // The reboot report: 1 once after each reboot, else 0.
  int takeRebootReport();

  int loadRomModule(const std::string& path);
  // Starts the module whose tag the image holds; moduleResult gets its own result.
  int loadImage(const uint8_t* image, uint32_t size, int* moduleResult);
  void allowLoadingFromMemory() { loadFromMemory_ = true; }
  void allowAnyPathPrefix() { anyPathPrefix_ = true; }

  bool has(IopService service) const;
  bool resident(const std::string& name) const { return resident_.count(name) != 0; }

  // Entries of modules whose code the program carries, by image name.
  static std::map<std::string, IopModuleEntry>& entries();
  // Drops the entries whose code is going away.
  static void forgetEntries(const std::function<bool(IopModuleEntry)>& going);

  // Asked before a module's code runs to keep that code loaded; false refuses the load
  // for want of memory.
  std::function<bool(const void* code)> keepCode;

 private:
  std::set<std::string> resident_;
  bool loadFromMemory_ = false;
  bool anyPathPrefix_ = false;
  bool rebootReport_ = false;
  int nextId_ = 1;
};

// The module name that the image's tag gives, or empty.
std::string moduleImageName(const uint8_t* image, uint32_t size);
