// The names a script gives `Input`: Windows-1252, as the builder writes the script, for files
// that the working folder holds under UTF-8 names.
#include "input_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>

#include "builder_script.h"
#include "code_page/code_page.h"

namespace cdtool::testing {
namespace {
namespace fs = std::filesystem;

// Runs in a working folder of its own and goes back where it was.
class InputNames : public ::testing::Test {
 protected:
  void SetUp() override {
    before = fs::current_path();
    fs::create_directories(folder.path / "\xC3\x84PP");                    // "ÄPP"
    writeFile(folder.path / "\xC3\x84PP" / "D\xC3\x84T\xC3\x84.TXT", {1, 2, 3});  // "DÄTÄ.TXT"
    writeFile(folder.path / "\xC4.TXT", {4});            // "Ä.TXT" in Windows-1252 bytes: not UTF-8
    writeFile(folder.path / "\xE6\x97\xA5.TXT", {5});    // a character outside the code page
    fs::current_path(folder.path);
  }
  void TearDown() override { fs::current_path(before); }

  TempFolder folder;
  fs::path before;
};

TEST_F(InputNames, AScriptNameOpensTheFileOfItsUtf8Name) {
  for (const char* name : {"\xC4PP\\D\xC4T\xC4.TXT", "\xE4pp/d\xE4t\xE4.txt"}) {
    const InputFile input = resolveInput(name);
    EXPECT_EQ(fs::path(input.hostPath), fs::canonical(folder.path / "\xC3\x84PP" / "D\xC3\x84T\xC3\x84.TXT")) << name;
    EXPECT_EQ(input.scriptPath, corvane::from_code_page(name));  // for messages
    EXPECT_EQ(input.size, 3u);
  }
}

// A host name without a Windows-1252 form answers to no script name, "?" included.
TEST_F(InputNames, AHostNameWithoutACodePageFormIsNotFound) {
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"\xC4.TXT", "cannot open input '\xC3\x84.TXT': No such file or directory"},
      {"\xE4.txt", "cannot open input '\xC3\xA4.txt': No such file or directory"},
      {"?.TXT", "cannot open input '?.TXT': No such file or directory"},
  };
  for (const auto& c : cases) {
    try {
      resolveInput(c.name);
      ADD_FAILURE() << c.name << " was found";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace cdtool::testing
