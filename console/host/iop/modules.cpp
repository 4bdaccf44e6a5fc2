/*
 * Tracks resident modules as a set of names that has() maps onto services. ROM modules load by a
 * "rom0:" path, and carried images load by the name found after their tag, once their prerequisite
 * is resident. The entry table is one static map shared by all instances. reboot resets the
 * resident set and both permission flags, so loadImage fails until allowLoadingFromMemory is
 * called again.
 */
#include "iop/modules.h"

#include <sdk/module_image.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// Modules of the console ROM that programs load by path.
const std::set<std::string> kRomModules = {"SIO2MAN", "MCMAN", "MCSERV", "PADMAN", "CDVDMAN"};
// What the ROM loads on its own after a reboot: the disc drive manager.
const std::set<std::string> kRomDefault = {"CDVDMAN"};
// What the console's own menu leaves running when it starts a program.
const std::set<std::string> kPowerOn = {"CDVDMAN", "SIO2MAN", "MCMAN", "MCSERV", "PADMAN"};
// Carried modules and the module each needs loaded before it.
const std::map<std::string, std::string> kCarriedModules = {
    {kModuleCdfs, "CDVDMAN"}, {kModuleIomanX, ""},      {kModuleFileXio, kModuleIomanX},
    {kModuleUsbd, ""},        {kModuleUsbMass, kModuleUsbd}, {kModuleQwerty, "CDVDMAN"}};

// Failures are negative codes. Successful loads return ids counting up from 1, and reboot does not
// reset the count.
constexpr int kErrorNoModule = -200;
constexpr int kErrorNotAllowed = -201;
constexpr int kErrorDependency = -202;
constexpr int kErrorNoMemory = -400;

}  // namespace

// Power-on includes every ROM module, so controller and memory card services exist before any
// load.
IopModules::IopModules() : resident_(kPowerOn) {}

std::map<std::string, IopModuleEntry>& IopModules::entries() {
  // The table is constructed on first use, whatever the order of initialisation.
  static std::map<std::string, IopModuleEntry> table;
  return table;
}

void IopModules::forgetEntries(const std::function<bool(IopModuleEntry)>& going) {
  std::erase_if(entries(), [&going](const auto& entry) { return going(entry.second); });
}

void IopModules::reboot() {
  // Only the resident set and the flags change; the registered entries stay.
  resident_ = kRomDefault;
  loadFromMemory_ = false;
  anyPathPrefix_ = false;
  rebootReport_ = true;
}

// std::exchange clears the flag, so a second call returns 0.
int IopModules::takeRebootReport() { return std::exchange(rebootReport_, false) ? 1 : 0; }

int IopModules::loadRomModule(const std::string& path) {
  constexpr std::string_view prefix = "rom0:";
  // rfind at 0 tests for the prefix. "host:MCMAN" gives -201 unless any prefix is allowed, in
  // which case it gives -200.
  if (path.rfind(prefix, 0) != 0) return anyPathPrefix_ ? kErrorNoModule : kErrorNotAllowed;
  const std::string name = path.substr(prefix.size());
  if (!kRomModules.count(name)) return kErrorNoModule;
  // Loading a resident module again still succeeds with a new id; the set ignores the duplicate.
  resident_.insert(name);
  return nextId_++;
}

int IopModules::loadImage(const uint8_t* image, uint32_t size, int* moduleResult) {
  if (!loadFromMemory_) return kErrorNotAllowed;
  const std::string name = moduleImageName(image, size);
  auto carried = kCarriedModules.find(name);
  if (carried == kCarriedModules.end()) return kErrorNoModule;
  // An empty prerequisite means none. USB mass storage needs the USB driver resident first, or the
  // load returns -202.
  if (!carried->second.empty() && !resident(carried->second)) return kErrorDependency;
  int result = 0;
  if (auto entry = entries().find(name); entry != entries().end()) {
    if (keepCode && !keepCode(reinterpret_cast<const void*>(entry->second))) return kErrorNoMemory;
    char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
    // The entry runs with argc 1 and argv holding only the module name.
    result = entry->second(1, argv);
  } else if (name == kModuleQwerty) {
    return kErrorNoModule;  // the program does not carry qwerty's code
  }
  if (moduleResult) *moduleResult = result;
  // A module that returns nonzero still gets an id and reports its result, but does not become
  // resident. A carried module without an entry, other than qwerty, leaves result 0 and becomes
  // resident.
  if (result == 0) resident_.insert(name);
  return nextId_++;
}

bool IopModules::has(IopService service) const {
  switch (service) {
    case IopService::Controller: return resident("SIO2MAN") && resident("PADMAN");
    case IopService::MemoryCard: return resident("SIO2MAN") && resident("MCMAN") && resident("MCSERV");
    case IopService::DiscFileSystem: return resident(kModuleCdfs);
    case IopService::ExtendedFileServer: return resident(kModuleIomanX) && resident(kModuleFileXio);
    case IopService::UsbMassStorage: return resident(kModuleUsbd) && resident(kModuleUsbMass);
  }
  // Reached only for values outside the enumeration.
  return false;
}

std::string moduleImageName(const uint8_t* image, uint32_t size) {
  if (image == nullptr) return {};
  const std::string_view bytes(reinterpret_cast<const char*>(image), size);
  const std::string_view tag = kModuleImageTag;
  // The first occurrence of the tag counts, and the name runs to the next NUL. Without one before
  // size, the result is empty.
  const size_t at = bytes.find(tag);
  if (at == std::string_view::npos) return {};
  const size_t nameStart = at + tag.size();
  const size_t nameEnd = bytes.find('\0', nameStart);
  if (nameEnd == std::string_view::npos) return {};
  return std::string(bytes.substr(nameStart, nameEnd - nameStart));
}
