// Entry names that would leave the destination folder are never written, whichever way ProcessFile
// is called; the extraction of the other entries goes on.
#include <gtest/gtest.h>

#include <set>

#include "disc_fixture.h"

namespace isotest {
namespace {

// Fixture that builds one ISO from a small source tree. The two entries with repeated-letter names
// hold "evil", and the two ZZZ.TXT entries hold "ok". The bytes of that image, kept in `iso`, are
// the starting point that with_hostile_name turns into each test image.
class PluginHostileNames : public testing::Test {
protected:
    void SetUp() override {
        const fs::path source = temp.path / "source";
        fs::create_directories(source / "DATA");
        writeFile(source / "AAAAAAAA.AAA", Bytes{'e', 'v', 'i', 'l'});
        writeFile(source / "DATA" / "BBBBBBBB.BBB", Bytes{'e', 'v', 'i', 'l'});
        writeFile(source / "ZZZ.TXT", Bytes{'o', 'k'});
        writeFile(source / "DATA" / "ZZZ.TXT", Bytes{'o', 'k'});
        make_iso(source, temp.path / "disc.iso");
        iso = readFile(temp.path / "disc.iso");
    }

    // Every regular file under `root` outside `dest`.
    static std::set<std::string> files_outside(const fs::path& root, const fs::path& dest) {
        // An item counts as outside when its path relative to `dest` begins with "..". For
        // example, run0/a/x.txt relative to run0/a/b/dest is "../../x.txt".
        std::set<std::string> found;
        for (const auto& item : fs::recursive_directory_iterator(root)) {
            const auto relative = fs::relative(item.path(), dest).generic_string();
            // Only regular files are reported. The folders a and b lie outside `dest` too, but
            // they are skipped.
            if (item.is_regular_file() && relative.starts_with("..")) found.insert(item.path().string());
        }
        return found;
    }

    TempFolder temp;
    Plugin plugin;
    Bytes iso;
};

// Every hostile case runs with both call forms. Each run gets its own image file and its own
// destination tree, so one run cannot leave files that another run would see.
TEST_F(PluginHostileNames, AreRefusedWithCode16AndWriteNothingOutsideTheDestination) {
    int run_number = 0;
    for (const HostileName& c : kHostileNames) {
        for (const CallForm form : {CallForm::builder, CallForm::whole_name}) {
            SCOPED_TRACE(std::string(c.entry) + (form == CallForm::builder ? " (builder form)" : " (whole name)"));
            const Bytes image = with_hostile_name(iso, c);
            const std::string tag = std::to_string(run_number++);
            const fs::path image_path = temp.path / ("hostile" + tag + (run_number % 2 ? ".iso" : ".bin"));
            writeFile(image_path, run_number % 2 ? image : wrap_raw(image, RawMode::mode2_form1));
            // Putting run_root three levels up means a name that climbs out of `dest` by up to
            // three levels still lands inside the folder that files_outside scans.
            const fs::path run_root = temp.path / ("run" + tag);  // three levels above dest
            const fs::path dest = run_root / "a" / "b" / "dest";
            fs::create_directories(dest);

            const UnpackResult unpacked = unpack(plugin, image_path, dest, form);
            EXPECT_EQ(unpacked.end_code, IsoPlugin::end_archive);
            int refused = 0;
            for (const auto& [name, code] : unpacked.codes) {
                // Only the hostile entry may fail, and it must fail with create_failed. Every
                // other entry must return ok, folders included.
                EXPECT_EQ(code, name == c.entry ? IsoPlugin::create_failed : IsoPlugin::ok) << name;
                refused += name == c.entry;
            }
            // The count must be exactly one, so the hostile name appears once in the listing and
            // is not skipped silently.
            EXPECT_EQ(refused, 1);
            EXPECT_EQ(files_outside(run_root, dest), std::set<std::string>{});
            // The two ZZZ.TXT files are listed around the refused entry, so finding them with the
            // right bytes shows that extraction went on after the refusal.
            EXPECT_EQ(readFile(dest / "ZZZ.TXT"), (Bytes{'o', 'k'}));
            EXPECT_EQ(readFile(dest / "DATA" / "ZZZ.TXT"), (Bytes{'o', 'k'}));
        }
    }
}

}  // namespace
}  // namespace isotest
