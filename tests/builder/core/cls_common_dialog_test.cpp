/*
 * Tests the common dialog wrapper against a scripted backend that records each request it receives
 * and replays the answers queued on it. Each test sets members on the wrapper, calls one Show
 * method, then checks the record sent to the backend and what the wrapper kept from the answer. A
 * cancelled dialog returns false. With CancelError set, it raises CommonDialogCancel instead, with
 * number 32755 and a source that names the dialog.
 */
#include "core/cls_common_dialog.h"

#include <gtest/gtest.h>

#include "core/scripted_common_dialog.h"

using namespace std::string_literals;

namespace corvane {
namespace {

struct CommonDialogTest : ::testing::Test {
  ScriptedCommonDialog backend;
  clsCommonDialog dlg{backend};
};

TEST_F(CommonDialogTest, NewObjectHoldsItsDefaults) {
  EXPECT_EQ(dlg.MaxFileSize, 256);
  EXPECT_EQ(dlg.Flags, 0);
  EXPECT_EQ(dlg.FilterIndex, 0);
  EXPECT_FALSE(dlg.CancelError);
  EXPECT_TRUE(dlg.FileName.empty());
  EXPECT_EQ(dlg.Parent(), nullptr);
  EXPECT_EQ(dlg.Copies(), 0);
  EXPECT_EQ(dlg.Max(), 0);
}

// Each bar becomes a NUL and two more NULs end the list, so an empty filter gives just the two.
TEST_F(CommonDialogTest, ShowOpenTurnsFilterBarsIntoNuls) {
  const struct {
    std::string filter;
    std::string expected;
  } cases[] = {
      {"", "\0\0"s},
      {"a|b|", "a\0b\0\0\0"s},
      {"*.kst (VORPALINE Save)|*.KST", "*.kst (VORPALINE Save)\0*.KST\0\0"s},
  };
  for (const auto& c : cases) {
    dlg.Filter = c.filter;
    dlg.ShowOpen();
    EXPECT_EQ(backend.fileRequests.back().lpstrFilter, c.expected) << c.filter;
  }
}

// The file buffer always holds 255 characters before its NUL: the name padded with spaces or cut
// to that length.
TEST_F(CommonDialogTest, ShowOpenPadsOrCutsTheNameBuffer) {
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {"", std::string(255, ' ') + '\0'},
      {"0123456789", "0123456789" + std::string(245, ' ') + '\0'},
      {std::string(300, 'x'), std::string(255, 'x') + '\0'},
      // Characters, not bytes: a name is never cut inside a character.
      {"\xC3\xA9", "\xC3\xA9" + std::string(254, ' ') + '\0'},
      {std::string(254, 'x') + "\xC3\xA9yz", std::string(254, 'x') + "\xC3\xA9" + '\0'},
  };
  // Lengths count characters, not bytes: 254 x's and an é make 255 characters, so yz is dropped
  // and the buffer holds 257 bytes.
  for (const auto& c : cases) {
    dlg.FileName = c.name;
    dlg.ShowOpen();
    EXPECT_EQ(backend.fileRequests.back().lpstrFile, c.expected) << c.name.size();
    EXPECT_EQ(backend.fileRequests.back().nMaxFile, 256);
  }
}

TEST_F(CommonDialogTest, ShowOpenFillsTheRecordFromTheMembers) {
  dlg.Flags = 6144;
  dlg.DefaultExt = ".kst";
  dlg.FilterIndex = 2;
  dlg.InitDir = "C:\\p";
  dlg.DialogTitle("Pick");
  dlg.ShowOpen();
  const OpenFileRecord& r = backend.fileRequests.back();
  EXPECT_EQ(r.lStructSize, 76u);
  EXPECT_EQ(r.hwndOwner, 0u);
  EXPECT_EQ(r.Flags, 6144);
  EXPECT_EQ(r.lpstrDefExt, ".kst");
  EXPECT_EQ(r.nFilterIndex, 2);
  EXPECT_EQ(r.lpstrInitialDir, "C:\\p");
  EXPECT_EQ(r.lpstrTitle, "Pick");
  EXPECT_EQ(r.lpstrFileTitle, std::string(256, '\0'));
  EXPECT_EQ(r.nMaxFileTitle, 256);
}

TEST_F(CommonDialogTest, ConfirmedOpenWritesBackAndACancelKeepsIt) {
  dlg.CancelError = true;
  dlg.Flags = 6144;
  // The answer brings a name, filter index 1 and flag 0x400; the flag is ORed into the flags that
  // were sent.
  backend.answerFile("C:\\p\\one.kst", 1, 0x400);
  EXPECT_TRUE(dlg.ShowOpen());
  EXPECT_EQ(dlg.FileName, "C:\\p\\one.kst");
  EXPECT_EQ(dlg.FileTitle(), "one.kst");
  EXPECT_EQ(dlg.Flags, 6144 | 0x400);
  EXPECT_EQ(dlg.FilterIndex, 1);

  // After a cancel, FileName keeps the last chosen name and the next request starts from it.
  backend.cancelFile();
  EXPECT_FALSE(dlg.ShowOpen());  // no error raised despite CancelError
  EXPECT_EQ(dlg.FileName, "C:\\p\\one.kst");
  EXPECT_EQ(backend.fileRequests.back().lpstrFile.substr(0, 12), "C:\\p\\one.kst");
}

TEST_F(CommonDialogTest, ShowSaveBuffersWithNulsAndRaisesOnCancel) {
  dlg.FileName = "abc";
  EXPECT_FALSE(dlg.ShowSave());
  // Save pads with NULs where open pads with spaces: 3 + 253 = 256 bytes.
  EXPECT_EQ(backend.fileRequests.back().lpstrFile, "abc" + std::string(253, '\0'));
  dlg.CancelError = true;
  try {
    dlg.ShowSave();
    FAIL() << "no error raised";
  } catch (const CommonDialogCancel& e) {
    EXPECT_EQ(e.number(), 32755);
    EXPECT_EQ(e.source(), "FileSaveDialog");
    EXPECT_STREQ(e.what(), "Cancel.");
  }
}

// Lowering Max to 5 pulls ToPage down to 5. Min ignores a negative value. Raising Min to 8 lifts
// Max, FromPage and ToPage to 8, and setting FromPage to 3 brings Min down to 3.
TEST_F(CommonDialogTest, PageNumbersStayInLine) {
  dlg.Max(20);
  dlg.ToPage(9);
  dlg.Max(5);
  EXPECT_EQ(dlg.ToPage(), 5);
  dlg.Min(0);
  EXPECT_EQ(dlg.Min(), 0);
  dlg.Min(-4);
  EXPECT_EQ(dlg.Min(), 0);
  dlg.Min(8);
  EXPECT_EQ(dlg.Max(), 8);
  EXPECT_EQ(dlg.FromPage(), 8);
  EXPECT_EQ(dlg.ToPage(), 8);
  dlg.FromPage(3);
  EXPECT_EQ(dlg.Min(), 3);
}

// While flag 0x40000 is set, Copies reads 1; the stored 3 comes back once the flag is cleared.
TEST_F(CommonDialogTest, CopiesReadOneUnderTheFlagBit) {
  dlg.Copies(0);
  EXPECT_EQ(dlg.Copies(), 0);
  dlg.Copies(3);
  dlg.Flags = 0x40000;
  EXPECT_EQ(dlg.Copies(), 1);
  dlg.Flags = 0;
  EXPECT_EQ(dlg.Copies(), 3);
}

TEST_F(CommonDialogTest, ShowColorSendsCustomColoursAndRaisesOnCancel) {
  ChooseColorRecord chosen;
  chosen.rgbResult = 0x0000FF;
  backend.colorAnswers.push_back(chosen);
  EXPECT_TRUE(dlg.ShowColor());
  EXPECT_EQ(dlg.Color(), 0x0000FFu);
  const auto& sent = backend.colorRequests.back();
  EXPECT_EQ(sent.lStructSize, 36u);
  // The custom colour slots run from 0xFFFFFF in the first to 0x0F0F0F in the sixteenth.
  EXPECT_EQ(sent.lpCustColors[0], 0xFFFFFFu);
  EXPECT_EQ(sent.lpCustColors[15], 0x0F0F0Fu);

  // Without CancelError a cancel only returns false, and ExtendedError then reads the backend's
  // last error.
  backend.lastExtendedError = 7;
  backend.colorAnswers.push_back(std::nullopt);
  EXPECT_FALSE(dlg.ShowColor());
  EXPECT_EQ(dlg.ExtendedError(), 7);
  dlg.CancelError = true;
  backend.colorAnswers.push_back(std::nullopt);
  EXPECT_THROW(dlg.ShowColor(), CommonDialogCancel);
}

TEST_F(CommonDialogTest, ShowFontRoundTripsTheLogicalFont) {
  dlg.FontName("Arial");
  dlg.FontSize(12);
  dlg.FontBold(true);
  ChooseFontRecord chosen;
  const std::string face = "DejaVu Sans";
  std::copy(face.begin(), face.end(), chosen.lfFaceName.begin());
  chosen.iPointSize = 105;
  chosen.lfWeight = 400;
  chosen.lfItalic = 1;
  backend.fontAnswers.push_back(chosen);
  EXPECT_TRUE(dlg.ShowFont());
  const auto& sent = backend.fontRequests.back();
  // Bold goes out as weight 700 and size 12 as 120 tenths of a point; the answer's 105 reads back
  // as size 10, and weight 400 turns bold off.
  EXPECT_EQ(sent.lfWeight, 700);
  EXPECT_EQ(sent.iPointSize, 120);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent.lfFaceName.data())), "Arial");
  EXPECT_EQ(dlg.FontName(), "DejaVu Sans");
  EXPECT_EQ(dlg.FontSize(), 10);
  EXPECT_FALSE(dlg.FontBold());
  EXPECT_TRUE(dlg.FontItalic());
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST_F(CommonDialogTest, CancelledHostDialogsRaiseWithTheirOwnSource) {
  // Help is made to fail so that it counts as a cancel like the other three.
  backend.helpSucceeds = false;
  dlg.CancelError = true;
  const struct {
    bool (clsCommonDialog::*show)();
    const char* source;
  } cases[] = {
      {&clsCommonDialog::ShowColor, "ColorDialog"},
      {&clsCommonDialog::ShowFont, "FontDialog"},
      {&clsCommonDialog::ShowHelp, "HelpDialog"},
      {&clsCommonDialog::ShowPrinter, "PrintDialog"},
  };
  for (const auto& c : cases) {
    try {
      (dlg.*c.show)();
      ADD_FAILURE() << c.source << " raised nothing";
    } catch (const CommonDialogCancel& e) {
      EXPECT_EQ(e.source(), c.source);
      EXPECT_EQ(e.number(), 32755);
    }
  }
}

TEST_F(CommonDialogTest, ShowHelpAndShowPrinterPassTheirSettings) {
  dlg.HelpFile("C:\\HELP\\CORVANE.HLP");
  dlg.HelpCommand(3);
  EXPECT_TRUE(dlg.ShowHelp());
  EXPECT_EQ(backend.helpRequests.back(), "C:\\HELP\\CORVANE.HLP");

  dlg.Max(9);
  dlg.ToPage(4);
  dlg.Copies(2);
  PrintDialogRecord chosen;
  chosen.nFromPage = 2;
  chosen.nToPage = 3;
  chosen.nMaxPage = 9;
  chosen.nCopies = 5;
  chosen.hDC = 77;
  // The request carries the pages and copies set here; the answer's pages, copies and device
  // context then replace them.
  backend.printAnswers.push_back(chosen);
  EXPECT_TRUE(dlg.ShowPrinter());
  EXPECT_EQ(backend.printRequests.back().nToPage, 4);
  EXPECT_EQ(backend.printRequests.back().nCopies, 2);
  EXPECT_EQ(dlg.FromPage(), 2);
  EXPECT_EQ(dlg.ToPage(), 3);
  EXPECT_EQ(dlg.Copies(), 5);
  EXPECT_EQ(dlg.hdc(), 77u);
}

}  // namespace
}  // namespace corvane
