// Names that a medium would not carry back to the console as the install script names them: MAKE
// BIN and MAKE PEN refuse them by name before their first write.
#include "core/medium_names.h"

#include <gtest/gtest.h>

#include "build_fixture.h"
#include "fake_controls.h"

namespace corvane {
namespace {

using testing::BuildFixture;
using testing::Tree;

enum class Place { application_folder, start_file, file_to_copy };

class MediumNames : public BuildFixture {
 protected:
  MediumNames() { drives.put("C:\\CORVANE\\tmpdir\\left.txt", "left over from an earlier build"); }

  // One application in c:\HOMEBREW\<folder> with `name` in its place.
  static app_rec app_with(Place place, const std::string& name, const std::string& folder = "Game") {
    app_rec app = testing::make_app("Game", folder, {"data.txt"});
    app.elffile.store("game.elf");
    if (place == Place::application_folder) app.apppath.store(name);
    if (place == Place::start_file) app.elffile.store(name);
    if (place == Place::file_to_copy) app.files[0].store(name);
    return app;
  }
  void put_sources(const app_rec& app) {
    for (const std::string& path : {start_file_path(app), copy_file_path(app, 0)}) drives.put(path, "bytes");
  }
  // The boxes that a build of the application onto a disc or the pen shows.
  std::vector<std::string> build_with(const app_rec& app, MakeMode mode) {
    Project project;
    testing::append(project, app);
    project.make_mode = mode;
    project.pen_drive = "e:";
    messages.clear();
    build(project);
    return message_texts();
  }
  // A build that shows only `refusal` and touches nothing.
  void expect_refused(const app_rec& app, MakeMode mode, const std::string& refusal) {
    SCOPED_TRACE(mode == kMakePen ? "on a pen" : "on a disc");
    const Tree before = both_drives();
    EXPECT_EQ(build_with(app, mode), std::vector<std::string>{refusal});
    EXPECT_EQ(both_drives(), before);
    EXPECT_TRUE(processes.started().empty());
    EXPECT_TRUE(window.events.empty());
  }
};

const std::string kDotDropped = "A file or folder name cannot end in a dot: the medium would drop it.\r\n";

const Place kPlaces[] = {Place::application_folder, Place::start_file, Place::file_to_copy};

std::string name_refusal(const std::string& name, const std::string& why = "") {
  return "Invalid file or folder name: " + name + "\r\n" + why + "Please check your Project file and dir.";
}

// A trailing dot is lost on the way: the disc tool records "X." as "X.;1" like "X", the console's
// disc reader drops that dot but looks for the name with it, and a FAT pen drops it.
TEST_F(MediumNames, NamesEndingInADotAreRefusedBeforeTheFirstWrite) {
  for (const char* name : {"data.", "data..", "GAME.ELF.", "..."}) {
    for (const Place place : kPlaces) {
      SCOPED_TRACE(std::string(name) + " in place " + std::to_string(static_cast<int>(place)));
      const app_rec app = app_with(place, name);
      put_sources(app);  // so that only the refusal stops the build
      for (const MakeMode mode : {kMakeDisc, kMakePen}) expect_refused(app, mode, name_refusal(name, kDotDropped));
    }
  }
}

// Names that would place a file outside its folder were refused only once the pen held the disc
// program and an empty INSTALL.DAT.
TEST_F(MediumNames, NamesThatAreNotPlainAreRefusedBeforeTheFirstWriteOnAPenToo) {
  for (const char* name : {"..", "sub\\x", "c:x"})
    for (const Place place : kPlaces) {
      SCOPED_TRACE(std::string(name) + " in place " + std::to_string(static_cast<int>(place)));
      expect_refused(app_with(place, name), kMakePen, name_refusal(name));
    }
}

// The console's reader takes a path of at most 255 characters whole; of a longer one it would read
// the rest as script text, where a keyword in a name takes effect.
TEST_F(MediumNames, APathLongerThanTheConsoleReadsIsRefusedAndOneThatFitsBuilds) {
  const std::string folder(200, 'f');
  const std::string too_long = "_TITLE Ghost " + std::string(38, 'd') + ".bin";  // 256 characters with the folder
  const std::string refusal = "Path too long for the console, which reads at most 255 characters: " +
                              std::string(200, 'F') + "\\_TITLE GHOST " + std::string(38, 'D') +
                              ".BIN\r\nPlease check your Project file and dir.";
  for (const Place place : {Place::start_file, Place::file_to_copy}) {
    const app_rec app = app_with(place, too_long, folder);
    put_sources(app);
    for (const MakeMode mode : {kMakeDisc, kMakePen}) expect_refused(app, mode, refusal);
  }
  const app_rec fits = app_with(Place::file_to_copy, std::string(50, 'd') + ".bin", folder);
  put_sources(fits);
  EXPECT_EQ(build_with(fits, kMakePen), std::vector<std::string>{"PEN CREATED"});
  EXPECT_EQ(drives.contents("e:\\" + std::string(200, 'F') + "\\" + std::string(50, 'D') + ".BIN"), "bytes");
}

}  // namespace
}  // namespace corvane
