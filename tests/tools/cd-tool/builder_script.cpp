/*
 * Lays out a builder's folder on the host and runs its tool there through the shell. stage copies
 * the tool's files from the build and writes the disc program, the install script and each project
 * file. It then derives the disc script from the same file list with builderScript.
 * builderShellCommand runs the disc tool's command line from inside that folder, and runShell
 * collects its merged output and exit code. TempFolder gives each caller a fresh folder that is
 * removed along with it.
 */
#include "builder_script.h"

#include "code_page/code_page.h"
#include "core/disc_script.h"
#include "platform/host_process_starter.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <cstdlib>
#include <sys/wait.h>

namespace cdtool::testing {
namespace fs = std::filesystem;

namespace {

// A word for the shell, taken literally; no word of ours holds a single quote.
std::string shellQuoted(const std::string& word) { return "'" + word + "'"; }

}  // namespace

std::string builderScript(const std::vector<StagedFile>& files) {
  std::vector<corvane::DiscFile> list;
  for (const StagedFile& f : files) {
    std::string folder = f.folder;
    // Folder and name are padded with spaces, or cut, to 256 characters each before
    // disc_script_text formats the list.
    folder.resize(256, ' ');
    std::string name = f.name;
    name.resize(256, ' ');
    list.push_back({folder, name});
  }
  return corvane::disc_script_text(list);
}

std::string systemCnf() { return "BOOT2 = cdrom0:\\CORVANE.ELF;1\r\nVER = 1.10\r\nVMODE = PAL\r\n"; }

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing reports a failed open as well as a failed write, since a failed stream stays failed.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // The buffer is sized from the file system; a short read fails the stream and throws.
  std::vector<std::uint8_t> bytes(fs::file_size(path));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

void stage(const fs::path& staging, const fs::path& toolDir, const std::vector<std::uint8_t>& discProgram,
           const std::string& installDat, const std::vector<StagedFile>& files) {
  fs::create_directories(staging);
  // overwrite_existing lets the same folder be staged again.
  for (const char* name : {"cd-tool", "iso-template.bin", "0.00"})
    fs::copy_file(toolDir / name, staging / name, fs::copy_options::overwrite_existing);
  writeFile(staging / "corvane.elf", discProgram);
  writeFile(staging / "INSTALL.DAT", {installDat.begin(), installDat.end()});
  for (const StagedFile& f : files) {
    fs::create_directories(staging / f.folder);
    writeFile(staging / f.folder / f.name, f.bytes);
  }
  // The script goes through to_code_page before it is written, unlike INSTALL.DAT, which is
  // written as given.
  const std::string script = corvane::to_code_page(builderScript(files));
  writeFile(staging / "corvane.lua", {script.begin(), script.end()});
}

int runShell(const std::string& command, std::string& output) {
  // stderr is joined to stdout so the output holds both streams, read until end of file.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  output.clear();
  std::array<char, 4096> chunk;
  while (std::size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), n);
  const int status = pclose(pipe);
  // A child that ends without exiting normally, such as one killed by a signal, gives -1 instead
  // of an exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string builderShellCommand(const fs::path& staging, const std::string& prefix) {
  // The prefix comes before ./, and the tool command's first word is joined to ./ so it runs from
  // the staging folder. Each word is quoted on its own and followed by a space.
  std::string command = "cd " + shellQuoted(staging.string()) + " && " + prefix + " ./";
  for (const std::string& word : corvane::split_command_line(corvane::kDiscToolCommand))
    command += shellQuoted(word) + " ";
  return command;
}

int runBuilderCommand(const fs::path& staging, std::string& err, const std::string& prefix) {
  return runShell(builderShellCommand(staging, prefix), err);
}

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "corvane-cdtool-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer in place, and the result becomes the folder's path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path = pattern;
}

TempFolder::~TempFolder() {
  // Errors are ignored so the destructor never throws.
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

}  // namespace cdtool::testing
