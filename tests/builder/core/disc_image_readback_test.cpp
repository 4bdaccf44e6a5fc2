// A disc build through the real image tool, its image read back by independent readers:
// libcdio's cd-info through the CUE sheet, and libcdio's iso-read and genisoimage's isoinfo
// on the 2048-byte extract that bchunk makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "build_fixture.h"
#include "builder_script.h"
#include "platform/host_process_starter.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using cdtool::testing::runShell;

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

class DiscImageReadback : public testing::BuildFixture {
 protected:
  DiscImageReadback() {
    for (const char* name : {"cd-tool", "iso-template.bin", "0.00"}) {
      const fs::path target = drives.host("C:\\CORVANE\\tool\\" + std::string(name));
      fs::copy_file(fs::path(CORVANE_TOOL_DIR) / name, target, fs::copy_options::overwrite_existing);
      tool[name] = drives.contents("C:\\CORVANE\\tool\\" + std::string(name));
    }
    processes.run = [this](const ProcessCommand& command) { return host.exec_wait(command); };
  }

  // The files the disc must carry, by ISO path.
  std::map<std::string, std::string> disc_files() const {
    std::map<std::string, std::string> files = {
        {"/0.00", tool.at("0.00")},
        {"/SYSTEM.CNF", "BOOT2 = cdrom0:\\CORVANE.ELF;1\r\nVER = 1.10\r\nVMODE = PAL\r\n"},
        {"/CORVANE.ELF", tool.at("corvane.elf")}};
    for (const auto& [name, bytes] : application_files())
      if (bytes != "<folder>") files["/" + name] = bytes;
    return files;
  }

  HostProcessStarter host{drives.drives()};
  fs::path program = drives.host("C:\\CORVANE");
};

TEST_F(DiscImageReadback, EveryFileReadsBackByteIdentical) {
  messages.add_answer(Answer::Yes);
  build();
  ASSERT_EQ(message_texts().back(), "ISO CREATED");
  ASSERT_FALSE(fs::exists(program / "tmpdir"));

  std::string out;
  ASSERT_EQ(runShell("cd-info --no-device-info --no-cddb -c " + quoted(program / "corvane.cue") + " --iso9660", out),
            0)
      << out;
  EXPECT_NE(out.find("XA"), std::string::npos) << out;
  EXPECT_NE(out.find("PLAYSTATION"), std::string::npos) << out;
  EXPECT_NE(out.find("Corvane 1.0"), std::string::npos) << out;
  // cd-info lists each file with its size and date under its name in lower case.
  for (const auto& [path, bytes] : disc_files()) {
    const std::string entry = std::to_string(bytes.size()) + " May 07 2005 18:00:00  " +
                              lower(path.substr(path.rfind('/') + 1)) + "\n";
    EXPECT_NE(out.find(entry), std::string::npos) << path << " missing from the cd-info listing\n" << out;
  }

  ASSERT_EQ(runShell("cd " + quoted(program) + " && bchunk corvane.bin corvane.cue extract", out), 0) << out;
  const fs::path iso = program / "extract01.iso";
  ASSERT_TRUE(fs::exists(iso)) << out;
  for (const auto& [path, bytes] : disc_files()) {
    const fs::path read = program / "read.bin";
    // iso-read names files as it lists them: lower case, without the version.
    ASSERT_EQ(runShell("iso-read -i " + quoted(iso) + " -e " + lower(path) + " -o " + quoted(read), out), 0) << path << out;
    EXPECT_EQ(drives.contents("C:\\CORVANE\\read.bin"), bytes) << "iso-read " << path;
    ASSERT_EQ(runShell("isoinfo -i " + quoted(iso) + " -x '" + path + ";1' > " + quoted(read), out), 0) << path << out;
    EXPECT_EQ(drives.contents("C:\\CORVANE\\read.bin"), bytes) << "isoinfo " << path;
  }
  ASSERT_EQ(runShell("isoinfo -d -i " + quoted(iso), out), 0) << out;
  EXPECT_NE(out.find("Volume id: Corvane 1.0"), std::string::npos) << out;
}

}  // namespace
}  // namespace corvane
