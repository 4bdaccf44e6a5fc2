// Test and benchmark helper: a staging folder laid out as the builder lays it out, with the disc
// script `corvane.lua` that the builder writes for its files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cdtool::testing {

struct StagedFile {
  std::string folder;  // upper-case application folder, UTF-8 as the builder keeps it
  std::string name;    // upper-case file name, the same
  std::vector<std::uint8_t> bytes;
};

// The builder's script for the given files, which must already be in its list order.
std::string builderScript(const std::vector<StagedFile>& files);

// The 56 bytes of SYSTEM.CNF that the script asks for.
std::string systemCnf();

// Fills `staging` with the tool files copied from `toolDir` (cd-tool, iso-template.bin, 0.00),
// a "corvane.elf" of the given bytes, INSTALL.DAT, the application files under their UTF-8 names
// and corvane.lua in the code page, as the builder writes them.
void stage(const std::filesystem::path& staging, const std::filesystem::path& toolDir,
           const std::vector<std::uint8_t>& discProgram, const std::string& installDat,
           const std::vector<StagedFile>& files);

// Runs a shell command; returns its exit code, with standard output and error in `output`.
int runShell(const std::string& command, std::string& output);

// A shell command that runs the staging folder's cd-tool in `staging` with the builder's own
// command line, writing ..\corvane.bin; `prefix` goes before the tool in the same shell (for
// example a ulimit).
std::string builderShellCommand(const std::filesystem::path& staging, const std::string& prefix = "");

// Runs builderShellCommand; returns the exit code and puts what the tool wrote on standard
// output and error into `err`.
int runBuilderCommand(const std::filesystem::path& staging, std::string& err, const std::string& prefix = "");

// A fresh empty folder under the system's temporary folder, removed by the destructor.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::filesystem::path path;
};

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readFile(const std::filesystem::path& path);

}  // namespace cdtool::testing
