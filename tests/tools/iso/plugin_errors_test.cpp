// The plugin's result codes for images it cannot open, damaged entry data and refused or failed writes.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/resource.h>

#include "disc_fixture.h"

namespace isotest {
namespace {

// A file-size limit for the test's own process; writes past it fail instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*signal_)(int);
};

class PluginErrors : public testing::Test {
protected:
    void SetUp() override {
        const fs::path source = temp.path / "source";
        fs::create_directories(source / "DATA");
        writeFile(source / "DATA" / "FILE.BIN", random_bytes(10000, 7));  // five sectors
        writeFile(source / "NEXT.TXT", Bytes{'n', 'e', 'x', 't'});
        make_iso(source, temp.path / "disc.iso");
        iso = readFile(temp.path / "disc.iso");
        file_lba = extent_of(iso, find_record(iso, "FILE.BIN;1"));
        fs::create_directory(dest());
    }

    fs::path dest() const { return temp.path / "dest"; }

    fs::path save(const std::string& name, const Bytes& bytes) const {
        writeFile(temp.path / name, bytes);
        return temp.path / name;
    }

    // Opens `image` and reads headers up to the entry called `name`.
    void* open_at(const fs::path& image, const std::string& name) const {
        int result = -1;
        void* handle = plugin.open_image(image, IsoPlugin::open_extract, result);
        if (handle == nullptr) return nullptr;
        HeaderData header{};
        while (plugin.read_header(handle, &header) == IsoPlugin::ok)
            if (name == header.FileName) return handle;
        plugin.close(handle);
        return nullptr;
    }

    TempFolder temp;
    Plugin plugin;
    Bytes iso;
    std::uint32_t file_lba = 0;
};

TEST_F(PluginErrors, OpenArchiveGivesNoHandleAndSaysWhy) {
    Bytes truncated_tree = iso;
    truncated_tree.resize(17 * 2048);  // descriptors only, no root directory
    Bytes folder_cycle = iso;          // DATA's extent is the root's: DATA contains itself
    set_extent(folder_cycle, find_record(folder_cycle, "DATA"), extent_of(iso, kRootRecord));
    Bytes overlapping = iso;  // the root reaches into the next sector, DATA's
    ASSERT_EQ(extent_of(iso, find_record(iso, "DATA")), extent_of(iso, kRootRecord) + 1);
    set_size(overlapping, kRootRecord, 2 * 2048);
    const fs::path fifo = temp.path / "fifo.iso";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* name;
        fs::path image;
        int code;
    } cases[] = {
        {"missing file", temp.path / "none.iso", IsoPlugin::open_failed},
        {"folder", temp.path, IsoPlugin::open_failed},
        {"not an image", save("text.iso", Bytes(40000, 'x')), IsoPlugin::unknown_format},
        {"directory outside the image", save("short.iso", truncated_tree), IsoPlugin::bad_archive},
        {"folder inside itself", save("cycle.iso", folder_cycle), IsoPlugin::bad_archive},
        {"folders sharing sectors", save("overlap.iso", overlapping), IsoPlugin::bad_archive},
        {"FIFO", fifo, IsoPlugin::open_failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int result = -1;
        EXPECT_EQ(plugin.open_image(c.image, IsoPlugin::open_list, result), nullptr);
        EXPECT_EQ(result, c.code);
    }
    OpenArchiveData no_name{};
    EXPECT_EQ(plugin.open(&no_name), nullptr);
    EXPECT_EQ(no_name.OpenResult, IsoPlugin::open_failed);
}

TEST_F(PluginErrors, DamagedEntryDataFailsTestAndExtractAndLeavesNoFile) {
    Bytes truncated = iso;
    truncated.resize((file_lba + 2) * 2048);
    Bytes no_sync = wrap_raw(iso, RawMode::mode2_form1);
    no_sync[(file_lba + 1) * 2352 + 5] = 0;
    Bytes form2 = wrap_raw(iso, RawMode::mode2_form1);
    form2[(file_lba + 1) * 2352 + 18] |= 0x20;
    const struct {
        const char* name;
        fs::path image;
        int code;
    } cases[] = {
        {"image ends inside the file", save("cut.iso", truncated), IsoPlugin::read_failed},
        {"sector without sync", save("sync.bin", no_sync), IsoPlugin::bad_data},
        {"Form 2 sector", save("form2.bin", form2), IsoPlugin::bad_data},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        void* handle = open_at(c.image, "DATA\\FILE.BIN");
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(plugin.process_file(handle, IsoPlugin::test, "", ""), c.code);
        EXPECT_EQ(plugin.process_file(handle, IsoPlugin::extract, dest().string(), "FILE.BIN"), c.code);
        EXPECT_FALSE(fs::exists(dest() / "FILE.BIN"));
        plugin.close(handle);
    }
}

TEST_F(PluginErrors, RefusedOrFailedWritesReportTheirCodeAndTheNextEntryStillExtracts) {
    const fs::path image = save("disc.iso", iso);
    void* handle = open_at(image, "DATA\\FILE.BIN");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(plugin.process_file(handle, IsoPlugin::extract, (dest() / "MISSING").string() + "\\", "FILE.BIN"),
              IsoPlugin::create_failed);
    // A device in the entry's place is never written to.
    EXPECT_EQ(plugin.process_file(handle, IsoPlugin::extract, "/dev", "full"), IsoPlugin::create_failed);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    // Past a file-size limit of one sector the write fails and the half-written file goes again.
    {
        const FileSizeLimit limit(2048);
        EXPECT_EQ(plugin.process_file(handle, IsoPlugin::extract, dest().string(), "FILE.BIN"), IsoPlugin::write_failed);
    }
    EXPECT_EQ(plugin.process_file(handle, 7, dest().string(), "FILE.BIN"), IsoPlugin::not_supported);
    EXPECT_EQ(plugin.process_file(handle, IsoPlugin::skip, "", ""), IsoPlugin::ok);
    EXPECT_TRUE(fs::is_empty(dest()));

    HeaderData header{};
    ASSERT_EQ(plugin.read_header(handle, &header), IsoPlugin::ok);
    EXPECT_STREQ(header.FileName, "NEXT.TXT");
    EXPECT_EQ(plugin.process_file(handle, IsoPlugin::extract, dest().string(), "NEXT.TXT"), IsoPlugin::ok);
    EXPECT_EQ(readFile(dest() / "NEXT.TXT"), (Bytes{'n', 'e', 'x', 't'}));
    EXPECT_EQ(plugin.read_header(handle, &header), IsoPlugin::end_archive);
    EXPECT_EQ(plugin.process_file(handle, IsoPlugin::test, "", ""), IsoPlugin::read_failed);  // no entry
    EXPECT_EQ(plugin.close(handle), IsoPlugin::ok);
}

// Whatever stands in the destination, an extraction never writes out of it: a link on the way or in
// the entry's place that leads out of it, or a FIFO there, fails the entry with code 16 at once.
TEST_F(PluginErrors, LinksAndFifosInTheDestinationAreNeverWrittenThrough) {
    const fs::path outside = temp.path / "outside";
    fs::create_directory(outside);
    writeFile(outside / "NEXT.TXT", Bytes{'o', 'l', 'd'});
    const fs::path image = save("disc.iso", iso);
    const struct {
        const char* name;
        std::function<void()> lay;
        const char* entry;
    } cases[] = {
        {"folder link on the way", [&] { fs::create_directory_symlink(outside, dest() / "DATA"); }, "DATA\\FILE.BIN"},
        {"relative link that climbs out", [&] { fs::create_directory_symlink("../outside", dest() / "DATA"); },
         "DATA\\FILE.BIN"},
        {"folder link in the folder's place", [&] { fs::create_directory_symlink(outside, dest() / "DATA"); }, "DATA"},
        {"file link in the file's place", [&] { fs::create_symlink(outside / "NEXT.TXT", dest() / "NEXT.TXT"); },
         "NEXT.TXT"},
        {"FIFO in the file's place", [&] { ASSERT_EQ(mkfifo((dest() / "NEXT.TXT").c_str(), 0600), 0); }, "NEXT.TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dest());
        fs::create_directory(dest());
        c.lay();
        void* handle = open_at(image, c.entry);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(plugin.process_file(handle, IsoPlugin::extract, dest().string(), c.entry), IsoPlugin::create_failed);
        plugin.close(handle);
        EXPECT_EQ(readFile(outside / "NEXT.TXT"), (Bytes{'o', 'l', 'd'}));
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    }
}

// Links that stay inside the destination are followed, by a relative or an absolute target, on the
// way to an entry and in its place.
TEST_F(PluginErrors, LinksThatStayInTheDestinationAreWrittenThrough) {
    const fs::path store = dest() / "STORE";
    fs::create_directories(store / "DATA");
    fs::create_directory_symlink("STORE/DATA", dest() / "DATA");
    fs::create_symlink(store / "NEXT.TXT", dest() / "NEXT.TXT");
    const fs::path image = save("disc.iso", iso);
    for (const char* entry : {"DATA", "DATA\\FILE.BIN", "NEXT.TXT"}) {
        SCOPED_TRACE(entry);
        void* handle = open_at(image, entry);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(plugin.process_file(handle, IsoPlugin::extract, dest().string(), entry), IsoPlugin::ok);
        plugin.close(handle);
    }
    EXPECT_EQ(readFile(store / "DATA" / "FILE.BIN"), random_bytes(10000, 7));
    EXPECT_EQ(readFile(store / "NEXT.TXT"), (Bytes{'n', 'e', 'x', 't'}));
}

// A file in the destination that is a hard link to a file outside it is replaced, not written
// into: the file outside keeps its bytes.
TEST_F(PluginErrors, AHardLinkedFileIsReplacedAndTheFileOutsideKeepsItsBytes) {
    const fs::path outside = temp.path / "outside";
    fs::create_directories(outside);
    fs::create_directories(dest() / "DATA");
    writeFile(outside / "KEEP.BIN", Bytes{'o', 'l', 'd'});
    fs::create_hard_link(outside / "KEEP.BIN", dest() / "DATA" / "FILE.BIN");
    fs::create_hard_link(outside / "KEEP.BIN", dest() / "NEXT.TXT");
    const UnpackResult unpacked = unpack(plugin, save("disc.iso", iso), dest());
    for (const auto& [name, code] : unpacked.codes) EXPECT_EQ(code, IsoPlugin::ok) << name;
    EXPECT_EQ(readFile(dest() / "DATA" / "FILE.BIN"), random_bytes(10000, 7));
    EXPECT_EQ(readFile(dest() / "NEXT.TXT"), (Bytes{'n', 'e', 'x', 't'}));
    EXPECT_EQ(readFile(outside / "KEEP.BIN"), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(fs::hard_link_count(outside / "KEEP.BIN"), 1u);
}

TEST_F(PluginErrors, CallsWithoutAHandleFail) {
    HeaderData header{};
    EXPECT_EQ(plugin.read_header(nullptr, &header), IsoPlugin::bad_archive);
    EXPECT_EQ(plugin.process(nullptr, IsoPlugin::test, nullptr, nullptr), IsoPlugin::bad_archive);
    EXPECT_EQ(plugin.close(nullptr), IsoPlugin::close_failed);
}

// A folder whose name fills the header's name field is listed with code 20 and what it holds is not
// walked, so a crafted deep tree cannot make the names grow without bound.
TEST(PluginDeepTree, NamesStopGrowingAtTheHeadersNameField) {
    const TempFolder temp;
    fs::path folder = temp.path / "source";
    for (int level = 0; level < 14; ++level) folder /= std::string(30, 'D') + std::to_string(level % 10);
    fs::create_directories(folder);
    writeFile(folder / "X.TXT", Bytes{'x'});
    make_iso(temp.path / "source", temp.path / "deep.iso", false, {"-D", "-l"});  // deep, long names

    const Plugin plugin;
    int result = -1;
    void* handle = plugin.open_image(temp.path / "deep.iso", IsoPlugin::open_list, result);
    ASSERT_NE(handle, nullptr);
    HeaderData header{};
    std::vector<int> codes;
    for (int code = 0; (code = plugin.read_header(handle, &header)) != IsoPlugin::end_archive;) codes.push_back(code);
    std::vector<int> expected(8, IsoPlugin::ok);  // 8 levels of 32 characters fit in 259
    expected.push_back(IsoPlugin::small_buffer);
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(plugin.close(handle), IsoPlugin::ok);
}

}  // namespace
}  // namespace isotest
