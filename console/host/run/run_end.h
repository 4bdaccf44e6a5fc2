// How a run of the simulated console ends, and the exit code each way gives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Device;

enum class ExitCode : int {
  Returned = 0,       // the program's entry function returned
  Usage = 2,          // the command line was not understood
  Fault = 3,          // the program did something the console cannot do
  Handover = 10,      // the program started is not one this console can run
  FrameLimit = 11,    // the frame limit was reached
  StartFailed = 12,   // the program starter did not find the program it was given
  Closed = 13,        // the window was closed
};

// Thrown from inside a console call to end the run; caught where the run started.
struct RunEnded {
  ExitCode code;
  std::string message;
};

[[noreturn]] inline void fault(const std::string& message) { throw RunEnded{ExitCode::Fault, message}; }
[[noreturn]] inline void usageError(const std::string& message) { throw RunEnded{ExitCode::Usage, message}; }

// Thrown by a hand-over to a program image for this console: the run unwinds the old
// program, then loads and runs the image.
struct ProgramStart {
  std::string name;  // the image's path, or where in main memory it lies
  std::shared_ptr<const std::vector<uint8_t>> image;
  std::shared_ptr<Device> host;  // what "host:" stands for from then on; nullptr: as before
};
