/*
 * Tests RootedPlace::find, which walks a list of names below a root folder and opens the folder
 * holding the last one, following symbolic links only while they stay below that root, and also
 * tests create_regular_file. The fixture builds, in a fresh temporary folder, a root reached
 * through a linked folder (alias -> real) holding relative, absolute, chained, dangling, looping
 * and escaping links. A found place is checked by comparing the device and inode of its open
 * folder descriptor with the expected host folder, plus its leaf name; a refused place reports an
 * errno. The POSIX calls used, O_PATH among them, tie these tests to Linux.
 */
#include "rooted_place/rooted_place.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace corvane {
namespace {

namespace fs = std::filesystem;

// A fresh host folder, removed again with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "corvane-XXXXXX").string();
    // mkdtemp fills in the six Xs in place; on failure path_ stays empty and the destructor
    // removes nothing.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // Errors go into ec so the destructor never throws.
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // Not copyable, so two objects never remove the same folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A root reached through a link (alias -> real), holding links of every kind, and a folder beside
// it that no place below the root may reach.
class RootedPlaceTest : public ::testing::Test {
 protected:
  RootedPlaceTest() {
    fs::create_directories(real / "a");
    fs::create_directories(base / "outside");
    // alias is a relative link to real, so root and real name one folder, only root through a
    // link.
    fs::create_directory_symlink("real", base / "alias");
    // out goes up twice to leave the root, out_abs names the outside folder directly, climb goes
    // up and back in through the root's own name, and loop names itself.
    const std::pair<const char*, fs::path> links[] = {
        {"rel", "a"},
        {"abs", root / "a"},
        {"real_abs", real / "a"},
        {"a/back", "../a"},
        {"chain", "rel/back"},
        {"dangling", "a/new.txt"},
        {"out", "../../outside"},
        {"out_abs", base / "outside"},
        {"climb", "../drive/a"},
        {"loop", "loop"},
    };
    for (const auto& [name, target] : links) fs::create_symlink(target, real / name);
    // f.txt in a is the regular file that the found cases reach.
    std::ofstream(real / "a" / "f.txt") << "f";
  }

  static std::string text_of(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Whether the place's folder is the host folder `expected`.
  static bool is_folder(const RootedPlace& place, const fs::path& expected) {
    // Compares device and inode, since a descriptor carries no path to compare.
    struct stat got {}, wanted {};
    return ::fstat(place.folder(), &got) == 0 && ::stat(expected.c_str(), &wanted) == 0 &&
           got.st_dev == wanted.st_dev && got.st_ino == wanted.st_ino;
  }

  TempFolder temp;
  const fs::path base = temp.path();
  const fs::path real = base / "real" / "drive";
  // find is given root, through alias, while is_folder compares against real, so both spellings
  // must lead to the same folder.
  const fs::path root = base / "alias" / "drive";
};

TEST_F(RootedPlaceTest, LinksAreFollowedWhileTheyStayInsideTheRoot) {
  using Names = std::vector<std::string>;
  struct Case {
    Names names;
    LastName last;
    const char* folder;  // below the root; null when the place is refused
    const char* leaf;    // or the errno name
    int error;
  };
  // as_is keeps a link as the last name, so rel and out are found with the root as folder;
  // followed resolves it, and out then leaves the root. Any crossing out, even climb coming back
  // in, gives EXDEV; ., .., an empty name, a slash inside a name and an embedded NUL give EINVAL,
  // while a backslash or a space is an ordinary name.
  const Case cases[] = {
      {{"rel", "f.txt"}, LastName::as_is, "a", "f.txt", 0},
      {{"abs", "f.txt"}, LastName::as_is, "a", "f.txt", 0},
      {{"real_abs", "f.txt"}, LastName::as_is, "a", "f.txt", 0},
      {{"a", "back", "f.txt"}, LastName::as_is, "a", "f.txt", 0},
      {{"chain", "f.txt"}, LastName::as_is, "a", "f.txt", 0},
      {{"rel"}, LastName::as_is, ".", "rel", 0},
      {{"rel"}, LastName::followed, ".", "a", 0},
      {{"dangling"}, LastName::followed, "a", "new.txt", 0},
      {{"out"}, LastName::as_is, ".", "out", 0},
      {{"a\\..\\out"}, LastName::as_is, ".", "a\\..\\out", 0},
      {{" "}, LastName::followed, ".", " ", 0},
      {{"out", "x"}, LastName::as_is, nullptr, "EXDEV", EXDEV},
      {{"out"}, LastName::followed, nullptr, "EXDEV", EXDEV},
      {{"out_abs", "x"}, LastName::as_is, nullptr, "EXDEV", EXDEV},
      {{"climb", "x"}, LastName::as_is, nullptr, "EXDEV", EXDEV},
      {{"loop", "x"}, LastName::as_is, nullptr, "ELOOP", ELOOP},
      {{"loop"}, LastName::followed, nullptr, "ELOOP", ELOOP},
      {{"a", "f.txt", "x"}, LastName::as_is, nullptr, "ENOTDIR", ENOTDIR},
      {{"missing", "x"}, LastName::as_is, nullptr, "ENOENT", ENOENT},
      {{"a", "."}, LastName::as_is, nullptr, "EINVAL", EINVAL},
      {{"a", "..", "a"}, LastName::as_is, nullptr, "EINVAL", EINVAL},
      {{"..", "drive", "x"}, LastName::as_is, nullptr, "EINVAL", EINVAL},
      {{"a", "", "f.txt"}, LastName::as_is, nullptr, "EINVAL", EINVAL},
      {{"a/f.txt"}, LastName::followed, nullptr, "EINVAL", EINVAL},
      {{std::string("a\0x", 3)}, LastName::as_is, nullptr, "EINVAL", EINVAL},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& name : c.names) trace += "/" + name;
    SCOPED_TRACE(trace + (c.last == LastName::followed ? " followed" : ""));
    // The same root string serves every case, so each find starts from the root through alias.
    const RootedPlace place = RootedPlace::find(root.string(), c.names, c.last);
    if (c.folder == nullptr) {
      EXPECT_FALSE(place.found());
      EXPECT_EQ(place.error(), c.error) << c.leaf << ", got " << std::strerror(place.error());
      continue;
    }
    ASSERT_TRUE(place.found()) << std::strerror(place.error());
    // A place reached through alias counts as the real folder, since identity is by inode.
    EXPECT_TRUE(is_folder(place, real / c.folder));
    EXPECT_STREQ(place.leaf(), c.leaf);
  }
}

// With the file system's root as the root, every absolute link stays inside it, and a link's ".."
// stays at the root as the host keeps it there.
TEST_F(RootedPlaceTest, UnderTheFileSystemRootEveryLinkStaysInside) {
  // below_top is the real folder relative to /, so walking its parts from / reaches the same
  // folder as the root of the earlier test.
  const fs::path below_top = fs::relative(real, "/");
  std::string up = "../../";  // two more than lead to the top
  for (auto it = below_top.begin(); it != below_top.end(); ++it) up += "../";
  // up climbs past / and back down to real/a; the host keeps .. at /, so with / as root this link
  // stays inside.
  fs::create_symlink(up + (below_top / "a").string(), real / "up");
  const auto below = [&below_top](std::vector<std::string> last) {
    std::vector<std::string> names;
    for (const auto& name : below_top) names.push_back(name.string());
    names.insert(names.end(), last.begin(), last.end());
    return RootedPlace::find("/", names, LastName::as_is);
  };
  // The absolute link and the climbing one both reach real/a.
  for (const char* link : {"abs", "up"}) {
    const RootedPlace place = below({link, "f.txt"});
    ASSERT_TRUE(place.found()) << link << ": " << std::strerror(place.error());
    EXPECT_TRUE(is_folder(place, real / "a")) << link;
    EXPECT_STREQ(place.leaf(), "f.txt");
  }
  // out_abs, refused under the narrower root, is found here because the outside folder lies below
  // /.
  const RootedPlace outside = below({"out_abs", "x"});
  ASSERT_TRUE(outside.found()) << std::strerror(outside.error());
  EXPECT_TRUE(is_folder(outside, base / "outside"));
}

// A file with a further (hard) link is replaced by a new file under its name; the other name keeps
// the old bytes. A file of one link is emptied in place.
TEST_F(RootedPlaceTest, CreatingAFileWithFurtherLinksReplacesIt) {
  // keep.txt lives outside the root and gets a second name, linked.txt, inside it, so its link
  // count starts at 2.
  std::ofstream(base / "outside" / "keep.txt") << "keep";
  fs::create_hard_link(base / "outside" / "keep.txt", real / "a" / "linked.txt");
  const auto inode = [](const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
  };
  const auto f_inode = inode(real / "a" / "f.txt");
  // O_PATH gives a descriptor used only as the folder that create_regular_file works relative to.
  const int folder = ::open((real / "a").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  for (const char* name : {"linked.txt", "f.txt"}) {
    const int fd = create_regular_file(folder, name);
    ASSERT_GE(fd, 0) << name << ": " << std::strerror(errno);
    EXPECT_EQ(::write(fd, "new", 3), 3);
    ::close(fd);
    EXPECT_EQ(text_of(real / "a" / name), "new");
  }
  ::close(folder);
  // keep.txt keeps its bytes and drops to one link, so linked.txt became a new file, while f.txt
  // keeps its inode and so was emptied in place.
  EXPECT_EQ(text_of(base / "outside" / "keep.txt"), "keep");
  EXPECT_EQ(fs::hard_link_count(base / "outside" / "keep.txt"), 1u);
  EXPECT_EQ(inode(real / "a" / "f.txt"), f_inode);
}

}  // namespace
}  // namespace corvane
