// Failures of cd-tool: each names its cause on standard error, exits non-zero and leaves no
// image (and no temporary file) at the output; an image from an earlier run stays untouched.
// Also the script's confinement: Input reads only inside the working folder.
#include "builder_script.h"

#include <gtest/gtest.h>

#include <set>

namespace cdtool::testing {
namespace {
namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

class CdToolFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    stage(staging(), CORVANE_TOOL_DIR, Bytes(300, 1), "* Corvane\r\n",
          {{"DEMO", "DEMO.ELF", Bytes(5000, 2)}, {"DEMO", "DATA.BIN", Bytes(10, 3)}});
  }

  fs::path staging() const { return folder.path / "tmpdir"; }

  void writeScript(const std::string& main) {
    const std::string text = "function main()\n" + main + "\nend\n";
    writeFile(staging() / "corvane.lua", Bytes(text.begin(), text.end()));
  }

  // Runs the tool and checks the failure: its message holds `cause`, and next to the staging
  // folder there is only what was there before.
  void expectFailure(const std::string& cause, const std::string& prefix = "") {
    std::set<fs::path> before;
    for (const auto& e : fs::directory_iterator(folder.path)) before.insert(e.path());
    std::string err;
    EXPECT_NE(runBuilderCommand(staging(), err, prefix), 0);
    EXPECT_NE(err.find(cause), std::string::npos) << "message: " << err;
    std::set<fs::path> after;
    for (const auto& e : fs::directory_iterator(folder.path)) after.insert(e.path());
    EXPECT_EQ(after, before);
  }

  TempFolder folder;
};

TEST_F(CdToolFailure, MissingInputIsNamed) {
  fs::remove(staging() / "DEMO" / "DATA.BIN");
  expectFailure("cannot open input 'DEMO\\DATA.BIN': No such file or directory");
}

TEST_F(CdToolFailure, EarlierImageStaysWhenTheRunFails) {
  writeFile(folder.path / "corvane.bin", Bytes(10, 9));
  fs::remove(staging() / "corvane.elf");
  expectFailure("'CORVANE.ELF'");
  EXPECT_EQ(readFile(folder.path / "corvane.bin"), Bytes(10, 9));
}

TEST_F(CdToolFailure, FullDiskIsNamed) {
  // A file-size limit of about 1 MB makes writing fail as a full disk would.
  expectFailure("cannot write image '../corvane.bin'", "ulimit -f 2000 &&");
}

TEST_F(CdToolFailure, MissingTemplateIsNamed) {
  fs::remove(staging() / "iso-template.bin");
  expectFailure("cannot open template 'iso-template.bin'");
}

struct ScriptCase {
  const char* name;
  const char* main;
  const char* cause;
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class CdToolScript : public CdToolFailure, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(CdToolScript, FailsWithItsCause) {
  writeFile(folder.path / "secret.txt", Bytes(5, 'x'));
  writeScript(GetParam().main);
  expectFailure(GetParam().cause);
}

// Leaves `keep` holding an object whose finaliser has run: another object's finaliser keeps it.
#define KEEP_PAST_FINALISER(object)                                                                \
  "local keep do local o = " object " setmetatable({}, {__gc = function() keep = o end}) end "     \
  "collectgarbage() collectgarbage() "

// Opens the volume, for the cases that need its root.
#define OPEN_VOLUME "iso:foreword(cdutil) root = iso:setbasics(createpvd(cdutil)) "

INSTANTIATE_TEST_SUITE_P(
    Cases, CdToolScript,
    ::testing::Values(
        ScriptCase{"SyntaxError", "iso:close(", "corvane.lua:"},
        ScriptCase{"RuntimeError", "undefined_function()", "corvane.lua:2: attempt to call a nil value"},
        ScriptCase{"NotClosed", "iso:foreword(cdutil)", "without closing the image"},
        ScriptCase{"ParentFolder", "Input('..\\\\secret.txt')", "leads outside the working folder"},
        ScriptCase{"AbsolutePath", "Input('/etc/hostname')", "not a path inside the working folder"},
        ScriptCase{"DrivePath", "Input('C:\\\\secret.txt')", "not a path inside the working folder"},
        ScriptCase{"Folder", "Input('DEMO')", "is not a file"},
        ScriptCase{"NoOsLibrary", "os.remove('corvane.lua')", "attempt to index a nil value (global 'os')"},
        ScriptCase{"NoIoLibrary", "io.open('../secret.txt')", "attempt to index a nil value (global 'io')"},
        ScriptCase{"DofileIsAbsent", "dofile('/etc/hostname')", "attempt to call a nil value (global 'dofile')"},
        ScriptCase{"BinaryChunk", "assert(load(string.dump(function() end)))", "attempt to load a binary chunk"},
        ScriptCase{"BadDate", "p = createpvd(cdutil) p.volcreat.month = 13 iso:setbasics(p)",
                   "pvd.volcreat.month must be an integer from 0 to 12"},
        ScriptCase{"BadSectorMode", "iso:createsector({}, 7)", "unsupported sector mode 7"},
        ScriptCase{"SectorByteRange", "iso:createsector({[0] = 256}, MODE2_FORM1)", "integers from 0 to 255"},
        ScriptCase{"FileOverFolder", OPEN_VOLUME "x = iso:createdir(root, 'A') iso:createfile(root, 'A', Buffer())",
                   "'A' is already a directory"},
        ScriptCase{"UseAfterClose", OPEN_VOLUME "iso:close() iso:createsector({}, MODE2)", "the image is already closed"},
        ScriptCase{"MetatableIsHidden", "getmetatable(Buffer()).__gc()", "attempt to index a boolean value"},
        ScriptCase{"BufferKeptPastItsFinaliser", KEEP_PAST_FINALISER("Buffer()") "keep:write('x')",
                   "bad argument #1 (the object was already finalised)"},
        ScriptCase{"InputKeptPastItsFinaliser",
                   OPEN_VOLUME KEEP_PAST_FINALISER("Input('DEMO\\\\DATA.BIN')") "iso:createfile(root, 'X', keep)",
                   "bad argument #4 (the object was already finalised)"},
        ScriptCase{"ErrorValueWhoseTextFails",
                   "error(setmetatable({}, {__tostring = function() error('again') end}))",
                   "cd-tool: the script raised an error value of type table"},
        ScriptCase{"ErrorValueWithoutText", "error(setmetatable({}, {__tostring = function() return {} end}))",
                   "cd-tool: the script raised an error value of type table"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CdToolFailure, WorkWithoutEndInTheScriptLibraryStopsAtTheProcessorTimeBound) {
  // A pattern that backtracks without end runs inside the library, where no instruction is
  // counted; a one-second limit stands in for the tool's own bound.
  writeScript("string.rep('a', 100000):find('.-.-.-.-b')");
  expectFailure("cd-tool: the run took more than its processor time", "ulimit -S -t 1 &&");
}

TEST_F(CdToolFailure, SymbolicLinkOutOfTheWorkingFolderIsRefused) {
  writeFile(folder.path / "secret.txt", Bytes(5, 'x'));
  fs::create_symlink(folder.path / "secret.txt", staging() / "LINK.TXT");
  writeScript(OPEN_VOLUME "iso:createfile(root, 'LINK.TXT', Input('LINK.TXT')) iso:close()");
  expectFailure("leads outside the working folder");
}

}  // namespace
}  // namespace cdtool::testing
