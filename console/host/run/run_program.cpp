/*
 * Runs a program on one console, then each image it hands over to: a thrown ProgramStart unwinds
 * the old program and the loop loads the image. The console is made inside the try, so a RunEnded
 * thrown while making it is also returned as the outcome.
 */
#include "run/run_program.h"

#include <optional>
#include <utility>

#include "run/console.h"

namespace {

// Loads the image handed over to, in place of the program that handed over.
std::function<int()> load(Console& console, const ProgramStart& start) {
  std::string problem;
  std::unique_ptr<ProgramImage> image = ProgramImage::load(*start.image, problem);
  if (!image) fault("cannot load " + start.name + ": " + problem);
  if (start.host) console.setHost(start.host);
  const ProgramImage& running = console.programs.start(std::move(image));
  return [&running] { return running.run(); };
}

}  // namespace

RunOutcome runProgram(const ConsoleOptions& options, const std::function<int()>& entry, const RunSetup& setup) {
  std::optional<Console> console;
  std::function<int()> program = entry;
  std::optional<ProgramStart> next;
  for (;;) {
    try {
      if (!console) {
        console.emplace(options);
        console->report = setup.report;
        console->loadsImages = setup.loadsImages;
      }
      // std::exchange empties next as the image is taken, so that image is loaded only once.
      if (next) program = load(*console, *std::exchange(next, std::nullopt));
      const int result = program();
      console->finish();
      return {ExitCode::Returned, "returned " + std::to_string(result)};
    } catch (const ProgramStart& start) {
      next = start;  // the program that handed over has unwound
    } catch (const RunEnded& end) {
      // A fault skips finish. Any other end still finishes the console, and a RunEnded thrown by
      // finish replaces the outcome.
      if (console && end.code != ExitCode::Fault) {
        try {
          console->finish();
        } catch (const RunEnded& late) {
          return {late.code, late.message};
        }
      }
      return {end.code, end.message};
    }
  }
}
