// Damaged program images on corvane-console: a cut image on each road a program comes to
// run by, a packed program with a single bit flipped, a damaged entry, start code that
// runs the program and an image that crashes the system loader all end the run with exit
// code 3, and nothing of them runs. Start code has its effects once, reaches no other process
// and no memory shared with the console while the image is tried, and a program that faults
// in its own code, or in start or end code run as the console loads or unloads it, ends the
// run with exit code 3. No trial load leaves a core file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <ucl/ucl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "image_bytes.h"
#include "run_command.h"
#include "temp_folder.h"

namespace {

std::string fileText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What a packed program (its length and CRC-32 words, then the NRV2E data) unpacks to, read
// past its words; empty when the data does not unpack to that length.
std::string unpackedData(const std::string& packed) {
  uint32_t length = 0;
  std::memcpy(&length, packed.data(), sizeof length);
  std::string program(length, '\0');
  ucl_uint unpacked = length;
  const int result = ucl_nrv2e_decompress_safe_8(reinterpret_cast<const unsigned char*>(packed.data()) + 8,
                                                 packed.size() - 8, reinterpret_cast<unsigned char*>(program.data()),
                                                 &unpacked, nullptr);
  return result == UCL_E_OK && unpacked == length ? program : std::string();
}

// How many regular files lie in the folder and below it.
size_t regularFiles(const std::filesystem::path& folder) {
  std::error_code error;
  return static_cast<size_t>(std::count_if(std::filesystem::recursive_directory_iterator(folder, error), {},
                                           [](const auto& entry) { return entry.is_regular_file(); }));
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The names in the folder.
std::set<std::string> names(const std::filesystem::path& folder) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) found.insert(entry.path().filename());
  return found;
}

struct DamagedImage : ::testing::Test {
  // Runs corvane-console (or the console given) with the arguments and a state folder of its
  // own; environment, or shell commands that end in &&, goes before the command.
  int run(const std::string& arguments, std::string& output, const std::string& environment = "",
          const std::string& console = CORVANE_CONSOLE) const {
    return runCommand(environment + " " + console + " " + arguments + " --headless --frames 1000 --state " +
                          (files.path() / "state").string(),
                      output);
  }
  TempFolder files;
};
using StartCode = DamagedImage;
using ProgramFault = DamagedImage;

TEST_F(DamagedImage, ACutImageIsRefusedOnEveryRoad) {
  const std::string program = fileText(STARTED_PROGRAM);
  const std::string cut = program.substr(0, program.size() / 2);
  const struct {
    const char* road;
    const char* file;       // where the cut image goes in the test's folder
    std::string arguments;  // for corvane-console
    std::string named;      // the image as the refusal names it
  } roads[] = {
      {"run", "APP.ELF", "run " + (files.path() / "APP.ELF").string(), (files.path() / "APP.ELF").string()},
      {"boot-mc", "state/mc0/BOOT/BOOT.ELF", "boot-mc", "mc0:/BOOT/BOOT.ELF"},
      {"boot-disc", "disc/APP.ELF", "boot-disc --disc " + (files.path() / "disc").string(), "cdrom0:\\APP.ELF;1"},
      {"the program starter", "state/mc0/BOOT/APP/APP.ELF", std::string("run ") + HAND_OVER_PROGRAM,
       "mc0:/BOOT/APP/APP.ELF"},
      {"a USB SYSTEM.CNF start", "pen/APP.ELF",
       std::string("run ") + BOOT_PROGRAM + " --timeline " + (files.path() / "timeline.txt").string(), "mass:/APP.ELF"},
  };
  files.write("disc/SYSTEM.CNF", "BOOT2 = cdrom0:\\APP.ELF;1\r\n");
  files.write("pen/SYSTEM.CNF", "BOOT2 = mass:/APP.ELF\r\n");
  files.write("timeline.txt", "200 usb-insert " + (files.path() / "pen").string() + "\n");
  for (const auto& road : roads) {
    const auto file = files.write(road.file, cut);
    std::string output;
    EXPECT_EQ(3, run(road.arguments, output)) << road.road << "\n" << output;
    EXPECT_NE(std::string::npos, output.find("cannot load " + road.named + ": ")) << road.road << "\n" << output;
    EXPECT_EQ(std::string::npos, output.find("returned")) << road.road << "\n" << output;
    std::filesystem::remove(file);
  }
}

TEST_F(DamagedImage, ASingleBitFlippedInAPackedProgramStopsItFromRunning) {
  const std::string image = fileText(PACKED_STARTED_PROGRAM);
  const std::string packed = fileText(PACKED_STARTED_PROGRAM_CONTENT);
  const size_t start = image.find(packed);
  ASSERT_NE(std::string::npos, start);
  const std::string program = unpackedData(packed);
  ASSERT_FALSE(program.empty());
  constexpr size_t kFlips = 12;
  for (size_t i = 0; i < kFlips; ++i) {
    std::string flipped = image;
    const size_t at = start + i * (packed.size() - 1) / (kFlips - 1);
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << (i % 8)));
    const auto file = files.write("PACKED.ELF", flipped);
    std::string output;
    // A flip in a match that copies equal bytes (a run of zero bytes, say) leaves the program as
    // it was: nothing is damaged, and it runs.
    if (at - start >= 8 && unpackedData(flipped.substr(start, packed.size())) == program) {
      EXPECT_EQ(0, run("run " + file.string(), output)) << "byte " << at - start << "\n" << output;
      continue;
    }
    EXPECT_EQ(3, run("run " + file.string(), output)) << "byte " << at - start << "\n" << output;
    EXPECT_NE(std::string::npos, output.find("the packed program is damaged")) << "byte " << at - start << "\n" << output;
    EXPECT_EQ(std::string::npos, output.find("returned")) << "byte " << at - start << "\n" << output;
  }
}

TEST_F(DamagedImage, AnImageThatCrashesTheSystemLoaderIsRefused) {
  std::string output;
  EXPECT_EQ(3, run(std::string("run ") + LOADER_CRASH_PROGRAM, output)) << output;
  EXPECT_NE(std::string::npos, output.find("the system loader crashed on it")) << output;
  // What the trial load printed shows only in the refusal's reason.
  EXPECT_NE(std::string::npos, output.find("crashed on it: loader crash program: crashing while loaded\n")) << output;
  EXPECT_EQ(1u, occurrences(output, "crashing while loaded")) << output;
}

// The system loader's refusal names a symbol the image needs, whose name holds an escape and
// a C1 control in UTF-8: the reason shows them as "?".
TEST_F(DamagedImage, TheLoadersRefusalShowsControlCharactersAsQuestionMarks) {
  std::string image = fileText(STARTED_PROGRAM);
  const size_t name = image.find("_Z8fioClosei");
  ASSERT_NE(std::string::npos, name);
  image.replace(name + 3, 3, "\x1b\xc2\x9b");
  const auto file = files.write("APP.ELF", image);
  std::string output;
  EXPECT_EQ(3, run("run " + file.string(), output)) << output;
  EXPECT_NE(std::string::npos, output.find("undefined symbol: _Z8??Closei")) << output;
  EXPECT_EQ(std::string::npos, output.find('\x1b')) << output;
}

// The boot program would draw its main menu, and the snapshot asked for, if any of it ran.
TEST_F(DamagedImage, ADamagedEntryOrStartCodeThatRunsTheProgramIsRefusedBeforeAnythingRuns) {
  const auto entry = [](ImageBytes& image) -> ElfW(Sym)& { return image.symbol("corvaneProgramEntry"); };
  const struct {
    const char* damage;
    std::function<void(ImageBytes&)> make;
    const char* reason;
  } cases[] = {
      {"entry flipped to indirect function", [&](ImageBytes& i) { entry(i).st_info ^= STT_FUNC ^ STT_GNU_IFUNC; },
       "it has an indirect function"},
      {"entry absolute", [&](ImageBytes& i) { entry(i).st_shndx = SHN_ABS; },
       "its entry is not a function defined in its code"},
      {"first start function aimed at the entry",
       [&](ImageBytes& i) {
         i.relocationAt(i.value(DT_INIT_ARRAY)).r_addend = static_cast<ElfW(Sxword)>(entry(i).st_value);
       },
       "its start code calls the console while it is being loaded"},
  };
  const auto frames = files.path() / "frames";
  for (const auto& c : cases) {
    ImageBytes image(BOOT_PROGRAM);
    c.make(image);
    const auto file = files.write("BOOT.ELF", image.text());
    std::string output;
    EXPECT_EQ(3, run("run " + file.string() + " --snapshot 50 --snapshot-dir " + frames.string(), output))
        << c.damage << "\n" << output;
    EXPECT_NE(std::string::npos, output.find("cannot load " + file.string() + ": " + c.reason)) << c.damage << "\n"
                                                                                                << output;
    EXPECT_EQ(0u, regularFiles(frames)) << c.damage;
    EXPECT_EQ(0u, regularFiles(files.path() / "state")) << c.damage;
  }
}

TEST_F(StartCode, HasItsEffectsOnceForOneStart) {
  const auto log = files.path() / "start.log";
  std::string output;
  EXPECT_EQ(0, run(std::string("run ") + START_CODE_PROGRAM, output, "CORVANE_TEST_START_LOG=" + log.string()))
      << output;
  EXPECT_EQ(1u, occurrences(output, "start code ran")) << output;
  EXPECT_EQ("start code ran\n", fileText(log.c_str()));
}

TEST_F(StartCode, ThatEndsTheProgramIsRefusedBeforeItRuns) {
  const auto log = files.path() / "start.log";
  std::string output;
  EXPECT_EQ(3, run(std::string("run ") + START_CODE_PROGRAM, output,
                   "CORVANE_TEST_START_EXIT=1 CORVANE_TEST_START_LOG=" + log.string()))
      << output;
  EXPECT_NE(std::string::npos, output.find("its start code ends the program while it is being loaded")) << output;
  EXPECT_FALSE(std::filesystem::exists(log)) << output;
}

// Start code that lowers the limits of another process in the trial load, then faults: the
// image is refused, and the other process keeps its limits.
TEST_F(StartCode, ReachesNoOtherProcessWhileItIsBeingLoaded) {
  const pid_t other = fork();
  if (other == 0) {
    pause();
    _exit(0);
  }
  ASSERT_GT(other, 0);
  auto limits = [other] {
    rlimit fileSize{}, openFiles{};
    prlimit(other, RLIMIT_FSIZE, nullptr, &fileSize);
    prlimit(other, RLIMIT_NOFILE, nullptr, &openFiles);
    return std::vector<rlim_t>{fileSize.rlim_cur, fileSize.rlim_max, openFiles.rlim_cur, openFiles.rlim_max};
  };
  const std::vector<rlim_t> before = limits();
  std::string output;
  EXPECT_EQ(3, run(std::string("run ") + START_CODE_PROGRAM, output,
                   "CORVANE_TEST_START_LIMIT_PID=" + std::to_string(other)))
      << output;
  EXPECT_NE(std::string::npos, output.find("the system loader crashed on it")) << output;
  EXPECT_EQ(limits(), before);
  kill(other, SIGKILL);
  waitpid(other, nullptr, 0);
}

// Start code in the trial load that makes itself dumpable, raises its core-file limit and aborts,
// with a soft limit of 0 and a hard one above it, and start code that crashes the system loader
// under a raised limit: the image is refused, and the console's working folder keeps its file
// named core as it was and gains no file. The kernel writes a core file there where its
// core_pattern is a plain name, as on the machines these tests run on; the limit that the start
// code got shows also where core files go to a program instead.
TEST_F(StartCode, ThatCrashesInTheTrialLoadLeavesNoCoreFile) {
  const struct {
    const char* program;
    const char* environment;
    const char* limits;  // shell commands that set the core-file limits of the run
    const char* reason;
  } cases[] = {
      {START_CODE_PROGRAM, "CORVANE_TEST_START_DUMP_CORE=1", "ulimit -H -c unlimited 2>/dev/null; ulimit -S -c 0",
       "the system loader crashed on it: core file limit 0\n"},
      {LOADER_CRASH_PROGRAM, "", "ulimit -H -c unlimited 2>/dev/null; ulimit -S -c $(ulimit -H -c)",
       "the system loader crashed on it: loader crash program"},
  };
  const auto work = files.path() / "work";
  const std::string text = "the user's own file that happens to be named core";
  const auto core = files.write("work/core", text);
  const auto before = names(work);
  for (const auto& c : cases) {
    // The sanitizer would otherwise lower the console's soft limit to 0 as it starts.
    const std::string shell = "cd " + work.string() + " && { " + c.limits +
                              "; } && ASAN_OPTIONS=$ASAN_OPTIONS:disable_coredump=0 " + c.environment;
    std::string output;
    EXPECT_EQ(3, run(std::string("run ") + c.program, output, shell)) << c.program << "\n" << output;
    EXPECT_NE(std::string::npos, output.find(c.reason)) << c.program << "\n" << output;
    EXPECT_EQ(before, names(work)) << c.program;
    EXPECT_TRUE(fileText(core.c_str()) == text) << c.program;  // not shown: a core file is large
  }
}

// Start code that writes a mark into every memory it shares with a file in the trial load,
// making it writable where it is not, then faults: the image is refused, and the file that
// the console's process maps shared, as a window's graphics driver does, is as it was.
TEST_F(StartCode, StoresIntoNoMemorySharedWithTheConsoleWhileItIsBeingLoaded) {
  const std::string cache = "a shader cache index, which other programs of the user read";
  const auto file = files.write("shader-cache.idx", cache);
  std::string output;
  EXPECT_EQ(3, run(std::string("run ") + START_CODE_PROGRAM, output,
                   "CORVANE_TEST_START_MARK_SHARED=1 CORVANE_TEST_SHARED_FILE=" + file.string(), SHARED_FILE_CONSOLE))
      << output;
  EXPECT_NE(std::string::npos, output.find("the system loader crashed on it: start code ran")) << output;
  EXPECT_EQ(cache, fileText(file.c_str()));
}

// Start code, or end code, that behaves in the trial load and faults when the console itself
// loads, or unloads, the image: the run ends as for a fault in the program's code, and the
// console is not taken down.
TEST_F(StartCode, ThatFaultsOutsideTheTrialLoadEndsTheRun) {
  const struct {
    const char* mode;
    const char* line;
  } cases[] = {
      {"CORVANE_TEST_START_FAULT_OUTSIDE_TRIAL", "fault: SIGILL while the program image was being loaded\n"},
      {"CORVANE_TEST_END_FAULT_OUTSIDE_TRIAL", "fault: SIGILL while the program image was being unloaded\n"},
  };
  for (const auto& c : cases) {
    std::string output;
    EXPECT_EQ(3, run(std::string("run ") + START_CODE_PROGRAM, output, std::string(c.mode) + "=1"))
        << c.mode << "\n" << output;
    EXPECT_NE(std::string::npos, output.find(c.line)) << c.mode << "\n" << output;
  }
}

// The console's handler of program faults comes after AddressSanitizer's, which respects it
// only with allow_user_segv_handler (this toolchain's default, made sure of here); faults
// outside program code go back to the sanitizer, which reports them as before.
constexpr char kSanitizerRespectsHandler[] = "ASAN_OPTIONS=$ASAN_OPTIONS:allow_user_segv_handler=1";

TEST_F(ProgramFault, EndsTheRunAndKeepsWhatTheProgramWrote) {
  const struct {
    const char* kind;
    const char* signal;
  } faults[] = {
      {"SIGSEGV", "SIGSEGV"}, {"SIGBUS", "SIGBUS"}, {"SIGILL", "SIGILL"},
#if defined(__x86_64__)
      {"SIGFPE", "SIGFPE"},  // an AArch64 processor divides by zero without a fault
#endif
      {"STACK", "SIGSEGV"},  // the handler needs a stack of its own
  };
  for (const auto& fault : faults) {
    files.write("state/mc0/FAULT.TXT", fault.kind);
    std::filesystem::remove(files.path() / "state/mc0/WRITTEN.TXT");
    std::string output;
    EXPECT_EQ(3, run(std::string("run ") + FAULT_PROGRAM, output, kSanitizerRespectsHandler))
        << fault.kind << "\n" << output;
    EXPECT_NE(std::string::npos, output.find(std::string("fault: ") + fault.signal + " at 0x"))
        << fault.kind << "\n" << output;
    EXPECT_NE(std::string::npos, output.find(" in the program image\n")) << fault.kind << "\n" << output;
    EXPECT_EQ("written", fileText((files.path() / "state/mc0/WRITTEN.TXT").c_str())) << fault.kind;
  }
}

TEST_F(ProgramFault, OutsideTheProgramsCodeIsLeftAsItWas) {
  files.write("state/mc0/FAULT.TXT", "LIBRARY");
  std::string output;
  EXPECT_NE(3, run(std::string("run ") + FAULT_PROGRAM, output, kSanitizerRespectsHandler)) << output;
  EXPECT_EQ(std::string::npos, output.find("fault: ")) << output;
}

}  // namespace
