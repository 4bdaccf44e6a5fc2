// The program images loaded during a run: the running program's, and those whose code
// a loaded I/O-processor module still runs. A module a program carries runs from that
// program's image, so the image stays loaded after a hand-over for as long as the
// module does, as a loaded module stays in the I/O processor's memory.
#pragma once

#include <memory>
#include <vector>

#include "ee/program_image.h"

class LoadedPrograms {
 public:
  LoadedPrograms() = default;
  ~LoadedPrograms();
  LoadedPrograms(const LoadedPrograms&) = delete;
  LoadedPrograms& operator=(const LoadedPrograms&) = delete;

  // Ends the running program (its image goes unless a module keeps it) and makes image
  // the running one.
  const ProgramImage& start(std::unique_ptr<ProgramImage> image);
  // Keeps the image that holds a module's code loaded; false when the I/O processor
  // has no room for another program's modules. Code outside every image needs nothing.
  bool keep(const void* code);
  // The I/O processor rebooted: no module's code runs any more.
  void releaseModules();

 private:
  void release(std::unique_ptr<ProgramImage> image);

  std::unique_ptr<ProgramImage> running_;
  bool runningKept_ = false;
  std::vector<std::unique_ptr<ProgramImage>> kept_;
};
