#include "builder_script.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <cstdlib>
#include <sys/wait.h>

namespace cdtool::testing {
namespace fs = std::filesystem;

namespace {

const char* const kHead[] = {
    "PLAIN_FILE  = 1",
    "BUFFER_FILE = 2",
    "DIRECTORY   = 3",
    "file_list = {",
    "{ \"0.00\",   PLAIN_FILE, \"0.00\" },",
    "  { \"SYSTEM.CNF\",   BUFFER_FILE, \"BOOT2 = cdrom0:\\\\CORVANE.ELF;1\\r\\nVER = 1.10\\r\\nVMODE = PAL\\r\\n\" },",
    "  { \"CORVANE.ELF\",   PLAIN_FILE, \"CORVANE.ELF\"  },",
    "  { \"INSTALL.DAT\",   PLAIN_FILE, \"INSTALL.DAT\"  },",
};

std::string dateLines(const std::string& field) {
  std::string out;
  for (const char* part :
       {"year = 2005", "month = 5", "day = 7", "hour = 18", "minute = 0", "second = 0", "hundredths = 0", "offset = 0"})
    out += "    pvd." + field + "." + part + "\r\n";
  return out;
}

std::string tail() {
  const std::string web = "\"http://corvane.example/\"";
  std::string t =
      "function process(root, files)\r\n"
      "    for i, file in ipairs(files) do\r\n"
      "        if (file[2] == DIRECTORY) then\r\n"
      "            subdir = iso:createdir(root, file[1])\r\n"
      "            subdir:setbasicsxa()\r\n"
      "            process(subdir, file[3])\r\n"
      "        elseif (file[2] == BUFFER_FILE) then\r\n"
      "            tmpfile = Buffer()\r\n"
      "            tmpfile:write(file[3])\r\n"
      "            iso:createfile(root, file[1], tmpfile):setbasicsxa()\r\n"
      "        elseif (file[2] == PLAIN_FILE) then\r\n"
      "            iso:createfile(root, file[1], Input(file[3])):setbasicsxa()\r\n"
      "        end\r\n"
      "    end\r\n"
      "end\r\n"
      "\r\n"
      "function main()\r\n"
      "    local root\r\n"
      "\r\n"
      "    iso:foreword(cdutil)\r\n"
      "    pvd = createpvd(cdutil)\r\n"
      "    pvd.sysid = \"PLAYSTATION\"\r\n"
      "    pvd.volid = \"Corvane 1.0\"\r\n"
      "    pvd.volsetid = \"Corvane 1.0\"\r\n"
      "    pvd.pubid = " + web + "\r\n"
      "    pvd.prepid = " + web + "\r\n"
      "    pvd.appid = \"CD-Tool\"\r\n"
      "    pvd.copyright = \"Talvek - http://corvane.example/\"\r\n"
      "    pvd.abstract = \"PLAYSTATION\"\r\n"
      "    pvd.biblio = \"\"\r\n"
      "\r\n" + dateLines("volcreat") + "\r\n" + dateLines("modif") + "\r\n" + dateLines("voleff") +
      "\r\n"
      "    root = iso:setbasics(pvd)\r\n"
      "\r\n"
      "    process(root, file_list)\r\n"
      "\r\n"
      "    falsesect = {}\r\n"
      "\r\n"
      "    for i = 1, 15000, 1 do\r\n"
      "        iso:createsector(falsesect, MODE2_FORM1)\r\n"
      "    end\r\n"
      "\r\n"
      "    for i = 1, 150, 1 do\r\n"
      "        iso:createsector(falsesect, MODE2)\r\n"
      "    end\r\n"
      "\r\n"
      "    iso:close()\r\n"
      "end\r\n";
  return t;
}

}  // namespace

std::string builderScript(const std::vector<StagedFile>& files) {
  std::string s;
  for (const char* line : kHead) s += std::string(line) + "\r\n";
  const std::string closers = std::string(16, ' ') + "}\r\n" + std::string(16, ' ') + "},\r\n";
  std::string previous;
  for (const StagedFile& f : files) {
    const std::string& stored = f.storedFolder.empty() ? f.folder : f.storedFolder;
    if (previous != stored) {
      if (!previous.empty()) s += closers;
      previous = stored;
      s += std::string(12, ' ') + "{ \"" + f.folder + "\"," + std::string(9, ' ') + "DIRECTORY,\r\n";
      s += std::string(16, ' ') + "{\r\n";
    }
    s += std::string(19, ' ') + "{ \"" + f.name + "\",   PLAIN_FILE,  \"" + f.folder + "\\\\" + f.name + "\" },\r\n";
  }
  if (!previous.empty()) s += closers;
  s += std::string(16, ' ') + "}\r\n";
  return s + tail();
}

std::string systemCnf() { return "BOOT2 = cdrom0:\\CORVANE.ELF;1\r\nVER = 1.10\r\nVMODE = PAL\r\n"; }

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void stage(const fs::path& staging, const fs::path& toolDir, const std::vector<std::uint8_t>& discProgram,
           const std::string& installDat, const std::vector<StagedFile>& files) {
  fs::create_directories(staging);
  for (const char* name : {"cd-tool", "iso-template.bin", "0.00"})
    fs::copy_file(toolDir / name, staging / name, fs::copy_options::overwrite_existing);
  writeFile(staging / "corvane.elf", discProgram);
  writeFile(staging / "INSTALL.DAT", {installDat.begin(), installDat.end()});
  for (const StagedFile& f : files) {
    fs::create_directories(staging / f.folder);
    writeFile(staging / f.folder / f.name, f.bytes);
  }
  const std::string script = builderScript(files);
  writeFile(staging / "corvane.lua", {script.begin(), script.end()});
}

int runShell(const std::string& command, std::string& output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  output.clear();
  std::array<char, 4096> chunk;
  while (std::size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runBuilderCommand(const fs::path& staging, std::string& err, const std::string& prefix) {
  return runShell("cd '" + staging.string() + "' && " + prefix +
                      " ./cd-tool -b -f iso-template.bin -o '..\\corvane.bin' -e 'main()' corvane.lua",
                  err);
}

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "corvane-cdtool-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

}  // namespace cdtool::testing
