// The bounds of a disc script: the builder's largest disc stays far inside them, and a script
// that runs or allocates without end stops at them with their message, whatever it catches.
#include "builder_script.h"
#include "run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

namespace cdtool::testing {
namespace {
namespace fs = std::filesystem;

// Runs `options` in `folder` as the tool's working folder; returns the exit code and the message.
int runIn(const fs::path& folder, Options options, ScriptBounds bounds, std::string& message) {
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  std::ostringstream err;
  const int code = run(options, err, bounds);
  fs::current_path(before);
  message = err.str();
  return code;
}

TEST(ScriptBounds, LargestBuilderDiscFitsAFiftiethOfThem) {
  // 100 applications of a start file and 100 files to copy, with long folder and file names.
  std::vector<StagedFile> files;
  for (int app = 0; app < 100; ++app) {
    const std::string folder = "APPLICATION_FOLDER_WITH_A_LONG_NAME_" + std::to_string(1000 + app);
    for (int file = 0; file < 101; ++file)
      files.push_back({folder, "FILE_OF_THE_APPLICATION_WITH_A_LONG_NAME_" + std::to_string(1000 + file) + ".BIN", {1}});
  }
  TempFolder folder;
  stage(folder.path, CORVANE_TOOL_DIR, {2}, "* Corvane\r\n", files);
  Options options;
  options.templatePath = "iso-template.bin";
  options.outputPath = "corvane.bin";
  options.scripts = {"corvane.lua"};
  options.expressions = {"main()"};
  const ScriptBounds defaults;
  std::string message;
  EXPECT_EQ(runIn(folder.path, options, {defaults.memoryBytes / 50, defaults.instructions / 50}, message), 0)
      << message;
}

struct BoundCase {
  const char* name;
  const char* script;
  const char* message;
};

void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class ScriptBound : public ::testing::TestWithParam<BoundCase> {};

constexpr const char* kMemory = "the script used more than its 4 MiB of memory";
constexpr const char* kInstructions = "the script ran more than its 1000000 instructions";

TEST_P(ScriptBound, EndsTheRunWithItsMessage) {
  TempFolder folder;
  Options options;
  options.outputPath = "out.bin";
  options.expressions = {"root = iso:setbasics(createpvd())", GetParam().script, "iso:close()"};
  std::string message;
  EXPECT_EQ(runIn(folder.path, options, {4u << 20, 1'000'000}, message), 1);
  EXPECT_EQ(message, std::string("cd-tool: ") + GetParam().message + "\n");
  EXPECT_FALSE(fs::exists(folder.path / "out.bin"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptBound,
    ::testing::Values(
        BoundCase{"EndlessLoop", "while true do end", kInstructions},
        BoundCase{"LoopThatCatchesTheBound", "while true do pcall(function() while true do end end) end",
                  kInstructions},
        BoundCase{"CaughtBoundAndCarriedOn", "pcall(function() while true do end end)", kInstructions},
        BoundCase{"GrowingTable", "local t = {} while true do t[#t + 1] = {} end", kMemory},
        BoundCase{"CaughtAllocationAndCarriedOn", "pcall(string.rep, 'x', 1 << 30)", kMemory},
        BoundCase{"GrowingBuffer", "local b, s = Buffer(), string.rep('x', 1 << 20) while true do b:write(s) end",
                  kMemory},
        BoundCase{"EndlessFolders", "local i = 0 while true do i = i + 1 iso:createdir(root, tostring(i)) end",
                  kMemory}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cdtool::testing
