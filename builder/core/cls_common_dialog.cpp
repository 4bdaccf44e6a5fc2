/*
 * Implements clsCommonDialog over a CommonDialogBackend: each Show method fills a record from the
 * object's members, hands it to the backend, and on success copies the returned values back so the
 * next call starts from them. Colour, font, help and printer failures go through failed, which
 * keeps the backend's extended error and throws CommonDialogCancel when CancelError is set.
 * ShowOpen only returns false, and ShowSave throws without reading the extended error. Setters
 * keep the page numbers in order and the font size within 16 bits.
 */
#include "core/cls_common_dialog.h"

#include <algorithm>
#include <array>
#include <limits>

#include "code_page/code_page.h"

namespace corvane {

namespace {

// A bit in Flags that makes Copies() read 1 whatever copies_ holds.
constexpr std::int32_t kCopiesAreOneFlag = 0x40000;
constexpr int kTitleBufferLength = 256;

// Values below 1 become 0, not 1: -5 and 0 both give 0, while 3 stays 3.
std::int16_t not_below_one(std::int16_t value) { return value < 1 ? 0 : value; }

}  // namespace

clsCommonDialog::clsCommonDialog(CommonDialogBackend& backend) : backend_(backend) {}

// With no NUL, find gives npos and the whole text is kept.
std::string clsCommonDialog::TrimAtNull(const std::string& text) {
  return text.substr(0, text.find('\0'));
}

template <typename Bytes>
std::string clsCommonDialog::BytesToString(const Bytes& bytes) {
  std::string text;
  for (auto byte : bytes) {
    if (byte == 0) break;
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

std::int16_t clsCommonDialog::Copies() const { return (Flags & kCopiesAreOneFlag) ? 1 : copies_; }

void clsCommonDialog::Copies(std::int16_t copies) { copies_ = not_below_one(copies); }

// The four page numbers stay in the order Min <= FromPage <= ToPage <= Max:
// the one just set wins, and the others that are out of line move to it.
void clsCommonDialog::setPage(int position, std::int16_t value) {
  const std::array<std::int16_t*, 4> chain{&min_, &fromPage_, &toPage_, &max_};
  value = not_below_one(value);
  *chain[position] = value;
  // For example with 1, 3, 5, 9, FromPage(7) gives 1, 7, 7, 9, and then Max(2) gives 1, 2, 2, 2.
  for (int i = 0; i < 4; ++i) {
    if (i < position)
      *chain[i] = std::min(*chain[i], value);
    else if (i > position)
      *chain[i] = std::max(*chain[i], value);
  }
}

void clsCommonDialog::Min(std::int16_t value) { setPage(0, value); }
void clsCommonDialog::FromPage(std::int16_t value) { setPage(1, value); }
void clsCommonDialog::ToPage(std::int16_t value) { setPage(2, value); }
void clsCommonDialog::Max(std::int16_t value) { setPage(3, value); }

void clsCommonDialog::FontSize(std::int32_t size) {
  using Limits = std::numeric_limits<std::int16_t>;
  // Values beyond 16 bits are held at the edge, so 40000 gives 32767.
  fontSize_ =
      static_cast<std::int16_t>(std::clamp<std::int32_t>(size, Limits::min(), Limits::max()));
}

bool clsCommonDialog::failed(const char* source) {
  // The extended error is stored before any throw, so it can still be read after a cancel is
  // caught.
  extendedError_ = backend_.extendedError();
  if (CancelError) throw CommonDialogCancel(source);
  return false;
}

OpenFileRecord clsCommonDialog::fileRecord(bool padWithNuls) const {
  OpenFileRecord record;
  record.hwndOwner = ownerHandle();
  // The "|" separators become NULs and two more end the list: "Images|*.iso" becomes
  // "Images\0*.iso\0\0".
  for (char c : Filter) record.lpstrFilter.push_back(c == '|' ? '\0' : c);
  record.lpstrFilter.append(2, '\0');
  record.nFilterIndex = FilterIndex;
  // Room for the name is MaxFileSize less its terminator, or 0 when MaxFileSize is below 1.
  const std::size_t nameLength = static_cast<std::size_t>(std::max(MaxFileSize - 1, 0));
  record.lpstrFile = utf8_prefix(FileName, nameLength);
  // The name is padded up to nameLength as utf8_length counts it, with NULs for a save and spaces
  // for an open, then ended with one NUL; "a.iso" under MaxFileSize 256 gets 250 pad characters.
  record.lpstrFile.append(nameLength - utf8_length(record.lpstrFile), padWithNuls ? '\0' : ' ');
  record.lpstrFile.push_back('\0');
  record.nMaxFile = MaxFileSize;
  // The title buffer starts as 256 NULs for the backend to fill.
  record.lpstrFileTitle.assign(kTitleBufferLength, '\0');
  record.nMaxFileTitle = kTitleBufferLength;
  record.lpstrInitialDir = InitDir;
  record.lpstrTitle = p_DialogTitle;
  record.Flags = Flags;
  record.lpstrDefExt = DefaultExt;
  return record;
}

void clsCommonDialog::takeFileRecord(const OpenFileRecord& record) {
  FilterIndex = record.nFilterIndex;
  // Both names are cut at the first NUL the backend left.
  FileName = TrimAtNull(record.lpstrFile);
  fileTitle_ = TrimAtNull(record.lpstrFileTitle);
  Flags = record.Flags;
}

bool clsCommonDialog::ShowOpen() {
  extendedError_ = 0;
  OpenFileRecord record = fileRecord(false);
  // A failed or cancelled open bypasses failed(), so it never throws and the extended error stays
  // 0.
  if (!backend_.getOpenFileName(record)) return false;
  takeFileRecord(record);
  return true;
}

bool clsCommonDialog::ShowSave() {
  OpenFileRecord record = fileRecord(true);
  // A failed save throws without storing the backend's extended error.
  if (!backend_.getSaveFileName(record)) {
    if (CancelError) throw CommonDialogCancel("FileSaveDialog");
    return false;
  }
  takeFileRecord(record);
  return true;
}

bool clsCommonDialog::ShowColor() {
  extendedError_ = 0;
  ChooseColorRecord record;
  record.hwndOwner = ownerHandle();
  record.rgbResult = color_;
  // The custom colours start as a grey ramp from white: entry 0 is 0xFFFFFF, entry 1 is 0xEFEFEF.
  for (std::uint32_t i = 0; i < record.lpCustColors.size(); ++i)
    record.lpCustColors[i] = 0xFFFFFFu - i * 0x101010u;
  record.Flags = Flags;
  if (!backend_.chooseColor(record)) return failed("ColorDialog");
  color_ = record.rgbResult;
  return true;
}

bool clsCommonDialog::ShowFont() {
  extendedError_ = 0;
  ChooseFontRecord record;
  record.hwndOwner = ownerHandle();
  record.hDC = hdc_;
  // Bold sends weight 700 and plain sends 0; on return any weight above 400 counts as bold.
  record.lfWeight = fontBold_ ? 700 : 0;
  record.lfItalic = fontItalic_ ? 1 : 0;
  record.lfUnderline = fontUnderline_ ? 1 : 0;
  record.lfStrikeOut = fontStrikethru_ ? 1 : 0;
  // At most one byte less than the face field is copied, so its last byte is never written here.
  std::copy_n(fontName_.begin(), std::min(fontName_.size(), record.lfFaceName.size() - 1),
              record.lfFaceName.begin());
  // The backend works in tenths of a point: size 12 goes out as 120, and 115 comes back as 11
  // through integer division and the clamping setter.
  record.iPointSize = fontSize_ * 10;
  record.Flags = Flags;
  record.rgbColors = color_;
  if (!backend_.chooseFont(record)) return failed("FontDialog");
  fontName_ = BytesToString(record.lfFaceName);
  FontSize(record.iPointSize / 10);
  fontBold_ = record.lfWeight > 400;
  fontItalic_ = record.lfItalic != 0;
  fontUnderline_ = record.lfUnderline != 0;
  fontStrikethru_ = record.lfStrikeOut != 0;
  color_ = record.rgbColors;
  return true;
}

bool clsCommonDialog::ShowHelp() {
  extendedError_ = 0;
  if (!backend_.winHelp(ownerHandle(), helpFile_, helpCommand_, 0)) return failed("HelpDialog");
  return true;
}

bool clsCommonDialog::ShowPrinter() {
  extendedError_ = 0;
  PrintDialogRecord record;
  record.hwndOwner = ownerHandle();
  record.Flags = Flags;
  record.nFromPage = fromPage_;
  record.nToPage = toPage_;
  record.nMinPage = min_;
  record.nMaxPage = max_;
  record.nCopies = copies_;
  if (!backend_.printDlg(record)) return failed("PrintDialog");
  // Page numbers come back as the backend set them, without setPage's ordering.
  hdc_ = record.hDC;
  Flags = record.Flags;
  fromPage_ = record.nFromPage;
  toPage_ = record.nToPage;
  min_ = record.nMinPage;
  max_ = record.nMaxPage;
  copies_ = record.nCopies;
  return true;
}

}  // namespace corvane
