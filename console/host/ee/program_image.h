// Program images: what corvane_console_program builds (cmake/program_image.cmake). An
// image is an ELF shared object for the machine the console runs on, marked by a note
// named "Corvane" of type 1, that exports its entry as corvaneProgramEntry. It is loaded
// from its bytes, never from a host path, and takes its console calls from the console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class ImageKind {
  NotElf,          // no ELF magic
  Foreign,         // an ELF, but not a program for this console (a real console program)
  ConsoleProgram,  // a program image for this console, or one for this machine cut short before its notes
};

ImageKind classifyImage(const uint8_t* bytes, size_t size);

// How many bytes from the start of a program image its headers and sections span; 0
// when they do not fit into available bytes.
size_t imageExtent(const uint8_t* bytes, size_t available);

class ProgramImage {
 public:
  // The loaded image, or nullptr with the reason in problem: the image is damaged
  // (imageProblem), the system loader crashed or got stuck on it in a trial load in a
  // child process or its start code made a console call there (ee/trial_load.h), or the
  // loader refused it. Its code is watched for faults while it is loaded, and so is all
  // that runs while the system loader loads or unloads it (ee/program_faults.h).
  static std::unique_ptr<ProgramImage> load(const std::vector<uint8_t>& bytes, std::string& problem);
  ~ProgramImage();
  ProgramImage(const ProgramImage&) = delete;
  ProgramImage& operator=(const ProgramImage&) = delete;

  int run() const { return entry_(); }
  // Whether the address lies in the image's code or data.
  bool holds(const void* address) const;

 private:
  using Entry = int (*)();
  ProgramImage(int file, std::string name, void* handle, Entry entry)
      : file_(file), name_(std::move(name)), handle_(handle), entry_(entry) {}

  // The in-memory file the loader opened by name_: the loader knows an image by that
  // name, so no other image may come by it while this one is loaded.
  int file_;
  std::string name_;
  void* handle_;
  Entry entry_;
  int watched_ = -1;  // the slot its code is watched for faults by (ee/program_faults.h)
};
