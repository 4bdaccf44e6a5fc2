// A raw Mode 2 image written by our cd-tool from a builder-form staging folder unpacks through the
// plugin with every folder and every file byte-identical, under the names the builder staged.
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

// The builder stages "ÄPP\DÄTÄ.TXT" under UTF-8 names and names it in Windows-1252 in the script:
// the disc records the script's bytes, the plugin reports them, and unpacking writes the UTF-8
// names again. The name goes below the destination folder, which the plugin takes as the host's.
TEST(PluginCdToolImage, ANameOutsideAsciiIsCodePageOnTheDiscAndUtf8OnThePen) {
    const TempFolder temp;
    const std::string app = "\xC3\x84PP", data = "D\xC3\x84T\xC3\x84.TXT", elf = "\xC3\x84PP.ELF";
    const std::vector<cdtool::testing::StagedFile> files = {{app, data, random_bytes(10, 1)},
                                                            {app, elf, random_bytes(3000, 2)}};
    cdtool::testing::stage(temp.path / "tmpdir", CORVANE_TOOL_DIR, random_bytes(100, 3), "* Corvane\r\n", files);
    std::string err;
    ASSERT_EQ(cdtool::testing::runBuilderCommand(temp.path / "tmpdir", err), 0) << err;

    const fs::path dest = temp.path / "p\xC3\xA9n";  // a host folder that is no code-page name
    fs::create_directory(dest);
    const UnpackResult unpacked = unpack(Plugin{}, temp.path / "corvane.bin", dest, CallForm::whole_name);
    std::map<std::string, int> reported(unpacked.codes.begin(), unpacked.codes.end());
    for (const char* name : {"\xC4PP", "\xC4PP\\D\xC4T\xC4.TXT", "\xC4PP\\\xC4PP.ELF"})
        EXPECT_EQ(reported.count(name), 1u) << name;
    for (const auto& [name, code] : unpacked.codes) EXPECT_EQ(code, IsoPlugin::ok) << name;
    for (const auto& f : files) EXPECT_EQ(readFile(dest / f.folder / f.name), f.bytes) << f.name;
    std::size_t entries = 0;
    for (auto it = fs::recursive_directory_iterator(dest); it != fs::recursive_directory_iterator(); ++it) ++entries;
    EXPECT_EQ(entries, 4u + 1u + 2u);  // the four root files, the folder and its two files
}

}  // namespace
}  // namespace isotest
