// A raw Mode 2 image written by our cd-tool from a builder-form staging folder unpacks through the
// plugin with every folder and every file byte-identical.
#include <gtest/gtest.h>

#include <map>

#include "builder_script.h"
#include "disc_fixture.h"

namespace isotest {
namespace {

TEST(PluginCdToolImage, UnpacksEveryFolderAndFileByteIdentical) {
    const TempFolder temp;
    const fs::path tool = CORVANE_TOOL_DIR;
    const std::vector<cdtool::testing::StagedFile> files = {
        {"DEMO", "DATA.BIN", random_bytes(5000, 1)},
        {"DEMO", "DEMO.ELF", random_bytes(300000, 2)},
        {"DEMO", "EMPTY.TXT", {}},
        {"TOOLS", "README", random_bytes(200, 3)},
    };
    const Bytes disc_program = random_bytes(4113, 4);
    const std::string install_dat = "* Corvane\r\n_TITLE Demo\r\n";
    cdtool::testing::stage(temp.path / "tmpdir", tool, disc_program, install_dat, files);
    std::string err;
    ASSERT_EQ(cdtool::testing::runBuilderCommand(temp.path / "tmpdir", err), 0) << err;

    const std::string cnf = cdtool::testing::systemCnf();
    std::map<std::string, Bytes> expected{{"0.00", readFile(tool / "0.00")},
                                          {"SYSTEM.CNF", Bytes(cnf.begin(), cnf.end())},
                                          {"CORVANE.ELF", disc_program},
                                          {"INSTALL.DAT", Bytes(install_dat.begin(), install_dat.end())}};
    for (const auto& f : files) expected[f.folder + "/" + f.name] = f.bytes;

    const fs::path dest = temp.path / "pen";
    fs::create_directory(dest);
    const UnpackResult unpacked = unpack(Plugin{}, temp.path / "corvane.bin", dest);
    EXPECT_EQ(unpacked.end_code, IsoPlugin::end_archive);
    for (const auto& [name, code] : unpacked.codes) EXPECT_EQ(code, IsoPlugin::ok) << name;
    std::map<std::string, Bytes> written;
    for (const auto& item : fs::recursive_directory_iterator(dest))
        if (item.is_regular_file()) written[fs::relative(item.path(), dest).generic_string()] = readFile(item.path());
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(fs::is_directory(dest / "DEMO"));
    EXPECT_TRUE(fs::is_directory(dest / "TOOLS"));
}

}  // namespace
}  // namespace isotest
