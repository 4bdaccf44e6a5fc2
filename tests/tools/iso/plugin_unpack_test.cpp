// Unpacking whole images through the plugin: a genisoimage ISO, the same image as raw Mode 1 sectors
// and, with CD-XA records, as raw Mode 2 Form 1 sectors give the full listing and byte-identical files.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "disc_fixture.h"

namespace isotest {
namespace {

// Each test in PluginUnpack runs once for each of these three image forms (see the instantiation
// at the end).
enum class Format { iso, raw_mode1, raw_mode2_form1 };

// Path inside the image, in the plugin's form, for a path relative to the source folder.
std::string entry_name(const fs::path& relative) {
    // Turns a relative path into the plugin's name form, for example DATA/SUB/X.BIN into
    // DATA\SUB\X.BIN. The names read from the plugin and the keys of `expected` are compared in
    // this form.
    std::string name = relative.generic_string();
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

// Fixture that builds a source tree, turns it into an image of the parameter's form, and records
// every source path under its entry name.
class PluginUnpack : public testing::TestWithParam<Format> {
protected:
    void SetUp() override {
        const fs::path source = temp.path / "source";
        fs::create_directories(source / "DATA" / "SUB" / "DEEP");
        fs::create_directories(source / "MANY");
        writeFile(source / "SYSTEM.CNF", Bytes{'B', 'O', 'O', 'T', '2', '\n'});
        writeFile(source / "README", Bytes{'h', 'i'});
        writeFile(source / "EMPTY.TXT", {});
        writeFile(source / "DATA" / "FILE.BIN", random_bytes(1300001, 1));  // more than one read batch
        writeFile(source / "DATA" / "SUB" / "DEEP" / "X.BIN", random_bytes(2048, 2));
        for (int i = 0; i < 120; ++i) {  // a folder whose records fill several sectors
            const std::string number = std::to_string(1000 + i);
            // This writes F1000.TXT to F1119.TXT, sized 100 to 219 bytes with seeds 3 to 122, so
            // every file's content differs. Adding 1000 keeps each name the same length.
            writeFile(source / "MANY" / ("F" + number + ".TXT"), random_bytes(100 + i, 3 + i));
        }
        // Folders are recorded too, including the intermediate ones DATA, DATA\SUB and
        // DATA\SUB\DEEP. Mapping them to their source folders lets the tests check is_directory.
        for (const auto& item : fs::recursive_directory_iterator(source))
            expected[entry_name(fs::relative(item.path(), source))] = item.path();

        const fs::path iso = temp.path / "disc.iso";
        make_iso(source, iso, GetParam() == Format::raw_mode2_form1);  // XA records, as on CD-XA discs
        image = iso;
        // For the raw forms, the 2048-byte-sector ISO is rewrapped into disc.bin, and only that
        // file is handed to the plugin.
        if (GetParam() != Format::iso) {
            image = temp.path / "disc.bin";
            const auto mode = GetParam() == Format::raw_mode1 ? RawMode::mode1 : RawMode::mode2_form1;
            writeFile(image, wrap_raw(readFile(iso), mode));
        }
        // The destination starts empty, which the test pass relies on to prove that nothing was
        // written.
        fs::create_directory(dest());
    }

    fs::path dest() const { return temp.path / "dest"; }

    TempFolder temp;
    Plugin plugin;
    fs::path image;
    std::map<std::string, fs::path> expected;  // entry name -> source path
};

// Checks four things. Every listed name must be known. Its parent must already have been listed.
// Folders must carry the directory attribute with size 0, and files must carry their source size.
// seen.insert fails on a duplicate.
TEST_P(PluginUnpack, ListsEveryFolderBeforeItsContentsWithSizesAndAttributes) {
    int result = -1;
    void* handle = plugin.open_image(image, IsoPlugin::open_list, result);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(result, IsoPlugin::ok);

    std::set<std::string> seen;
    HeaderData header{};
    int code = 0;
    while ((code = plugin.read_header(handle, &header)) == IsoPlugin::ok) {
        const std::string name = header.FileName;
        EXPECT_EQ(std::string(header.ArcName), image.string());
        ASSERT_TRUE(expected.contains(name)) << name;
        const fs::path& source = expected[name];
        // The parent is everything before the last backslash, for example DATA\SUB\DEEP for
        // DATA\SUB\DEEP\X.BIN. Top-level names have no backslash and skip the check.
        const auto parent = name.rfind('\\');
        if (parent != std::string::npos) {
            EXPECT_TRUE(seen.contains(name.substr(0, parent))) << name;
        }
        if (fs::is_directory(source)) {
            EXPECT_EQ(header.FileAttr & IsoPlugin::attr_directory, IsoPlugin::attr_directory) << name;
            EXPECT_EQ(header.UnpSize, 0) << name;
        } else {
            EXPECT_EQ(header.FileAttr & IsoPlugin::attr_directory, 0) << name;
            // UnpSize is compared as an int. The largest file here, FILE.BIN at 1300001 bytes,
            // fits.
            EXPECT_EQ(header.UnpSize, static_cast<int>(fs::file_size(source))) << name;
        }
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
    EXPECT_EQ(code, IsoPlugin::end_archive);
    // After the end, a further read_header must keep returning end_archive.
    EXPECT_EQ(plugin.read_header(handle, &header), IsoPlugin::end_archive);
    // Since no name was unknown or repeated, an equal count means every entry was listed.
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_EQ(plugin.close(handle), IsoPlugin::ok);
}

TEST_P(PluginUnpack, TestPassReadsEveryEntryAndWritesNothing) {
    int result = -1;
    void* handle = plugin.open_image(image, IsoPlugin::open_list, result);
    ASSERT_NE(handle, nullptr);
    HeaderData header{};
    // Names are appended with their backslashes to a root ending in "/", for example
    // dest/DATA\FILE.BIN. In test mode process_file must still return ok for each entry, folders
    // included.
    const std::string root = dest().string() + "/";
    while (plugin.read_header(handle, &header) == IsoPlugin::ok)
        EXPECT_EQ(plugin.process_file(handle, IsoPlugin::test, root, root + header.FileName), IsoPlugin::ok)
            << header.FileName;
    EXPECT_EQ(plugin.close(handle), IsoPlugin::ok);
    EXPECT_TRUE(fs::is_empty(dest()));
}

// Runs a full unpack to `dest`, then walks `dest` and compares every item written against the
// source tree.
TEST_P(PluginUnpack, ExtractPassWritesEveryFolderAndByteIdenticalFiles) {
    const UnpackResult unpacked = unpack(plugin, image, dest());
    EXPECT_EQ(unpacked.end_code, IsoPlugin::end_archive);
    EXPECT_EQ(unpacked.codes.size(), expected.size());
    for (const auto& [name, code] : unpacked.codes) EXPECT_EQ(code, IsoPlugin::ok) << name;

    // Every item found must be a known name. An equal count then means nothing is missing and
    // nothing extra was written, and that includes the empty EMPTY.TXT.
    std::size_t written = 0;
    for (const auto& item : fs::recursive_directory_iterator(dest())) {
        const std::string name = entry_name(fs::relative(item.path(), dest()));
        ASSERT_TRUE(expected.contains(name)) << name;
        ++written;
        if (item.is_directory())
            EXPECT_TRUE(fs::is_directory(expected[name])) << name;
        else
            EXPECT_EQ(readFile(item.path()), readFile(expected[name])) << name;
    }
    EXPECT_EQ(written, expected.size());
}

// The lambda gives each instantiation a readable suffix. The final return "" is reached only for a
// value outside the enum.
INSTANTIATE_TEST_SUITE_P(Formats, PluginUnpack,
                         testing::Values(Format::iso, Format::raw_mode1, Format::raw_mode2_form1),
                         [](const testing::TestParamInfo<Format>& info) {
                             switch (info.param) {
                             case Format::iso: return "Iso2048";
                             case Format::raw_mode1: return "RawMode1";
                             case Format::raw_mode2_form1: return "RawMode2Form1";
                             }
                             return "";
                         });

}  // namespace
}  // namespace isotest
