#include "ee/loaded_programs.h"

#include "iop/modules.h"

namespace {

// Images whose modules the I/O processor's 2 MB can hold at once, the running
// program's included; a program that keeps restarting itself with its modules runs
// out of room instead of memory.
constexpr size_t kModuleImagesMax = 8;

}  // namespace

LoadedPrograms::~LoadedPrograms() {
  release(std::move(running_));
  releaseModules();
}

const ProgramImage& LoadedPrograms::start(std::unique_ptr<ProgramImage> image) {
  if (runningKept_) kept_.push_back(std::move(running_));
  else release(std::move(running_));
  runningKept_ = false;
  running_ = std::move(image);
  return *running_;
}

bool LoadedPrograms::keep(const void* code) {
  if (running_ && running_->holds(code)) {
    if (!runningKept_ && kept_.size() + 1 >= kModuleImagesMax) return false;
    runningKept_ = true;
  }
  return true;
}

void LoadedPrograms::releaseModules() {
  runningKept_ = false;
  while (!kept_.empty()) {
    release(std::move(kept_.back()));
    kept_.pop_back();
  }
}

void LoadedPrograms::release(std::unique_ptr<ProgramImage> image) {
  if (!image) return;
  IopModules::forgetEntries([&image](IopModuleEntry entry) { return image->holds(reinterpret_cast<const void*>(entry)); });
}
