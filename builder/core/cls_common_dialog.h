// clsCommonDialog: the host's common dialogs behind one object whose settings
// are public members. Members keep their values from one call to the next.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/common_dialog_backend.h"

namespace corvane {

// Raised by a cancelled colour, font, help, printer or save dialog when
// CancelError is set: error 32755, description "Cancel.".
class CommonDialogCancel : public std::runtime_error {
 public:
  // what() always gives "Cancel."; source names the dialog that threw, such as "ColorDialog".
  explicit CommonDialogCancel(std::string source)
      : std::runtime_error("Cancel."), source_(std::move(source)) {}
  static constexpr int kNumber = 32755;
  int number() const { return kNumber; }
  const std::string& source() const { return source_; }

 private:
  std::string source_;
};

// The owner window of the dialogs, reached through its window handle.
class DialogParent {
 public:
  virtual ~DialogParent() = default;
  virtual std::uintptr_t hWnd() const = 0;
};

// The public fields and setters are read when a Show method builds its record; file name, filter
// index, Flags, colour, font, device context, page and copy values are written back after a dialog
// succeeds.
class clsCommonDialog {
 public:
  explicit clsCommonDialog(CommonDialogBackend& backend);

  std::string p_DialogTitle;
  // When set, a cancelled colour, font, help, printer or save dialog throws instead of returning
  // false.
  bool CancelError = false;
  // Handed to every dialog but help; open, save and printer dialogs write back what the host
  // returned.
  std::int32_t Flags = 0;
  std::string DefaultExt;
  std::string FileName;
  // Parts separated by "|", each becoming one NUL-ended string for the file dialogs.
  std::string Filter;
  std::int32_t FilterIndex = 0;
  std::string InitDir;
  // Length of the file-name buffer including its final NUL; FileName is cut to one less.
  std::int32_t MaxFileSize = 256;

  const std::string& DialogTitle() const { return p_DialogTitle; }
  void DialogTitle(const std::string& title) { p_DialogTitle = title; }
  std::int32_t ExtendedError() const { return extendedError_; }
  const DialogParent* Parent() const { return parent_; }
  // The parent is not owned and must outlive the dialogs shown; with none the owner handle is 0.
  void Parent(const DialogParent* parent) { parent_ = parent; }
  const std::string& FileTitle() const { return fileTitle_; }
  // Device context from the last successful printer dialog, handed on to the font dialog.
  std::uintptr_t hdc() const { return hdc_; }

  // Reads 1 while kCopiesAreOneFlag is set in Flags.
  std::int16_t Copies() const;
  void Copies(std::int16_t copies);
  std::int16_t Max() const { return max_; }
  // Each page setter keeps Min <= FromPage <= ToPage <= Max by moving the others to the new value.
  void Max(std::int16_t value);
  std::int16_t Min() const { return min_; }
  void Min(std::int16_t value);
  std::int16_t FromPage() const { return fromPage_; }
  void FromPage(std::int16_t value);
  std::int16_t ToPage() const { return toPage_; }
  void ToPage(std::int16_t value);

  std::uint32_t Color() const { return color_; }
  void Color(std::uint32_t color) { color_ = color; }
  bool FontBold() const { return fontBold_; }
  void FontBold(bool on) { fontBold_ = on; }
  bool FontItalic() const { return fontItalic_; }
  void FontItalic(bool on) { fontItalic_ = on; }
  const std::string& FontName() const { return fontName_; }
  void FontName(const std::string& name) { fontName_ = name; }
  std::int32_t FontSize() const { return fontSize_; }
  // Clamped to the 16-bit range.
  void FontSize(std::int32_t size);
  bool FontStrikethru() const { return fontStrikethru_; }
  void FontStrikethru(bool on) { fontStrikethru_ = on; }
  bool FontUnderline() const { return fontUnderline_; }
  void FontUnderline(bool on) { fontUnderline_ = on; }
  void HelpCommand(std::int32_t command) { helpCommand_ = command; }
  const std::string& HelpContext() const { return helpContext_; }
  void HelpContext(const std::string& context) { helpContext_ = context; }
  const std::string& HelpFile() const { return helpFile_; }
  void HelpFile(const std::string& file) { helpFile_ = file; }
  const std::string& HelpKey() const { return helpKey_; }
  void HelpKey(const std::string& key) { helpKey_ = key; }

  bool ShowColor();
  bool ShowFont();
  bool ShowHelp();
  // Never raises: a cancel and a failed dialog both give false.
  bool ShowOpen();
  bool ShowSave();
  bool ShowPrinter();

 private:
  // Cuts a string at its first NUL.
  static std::string TrimAtNull(const std::string& text);
  template <typename Bytes>
  static std::string BytesToString(const Bytes& bytes);

  // 0 when no parent is set.
  std::uintptr_t ownerHandle() const { return parent_ ? parent_->hWnd() : 0; }
  OpenFileRecord fileRecord(bool padWithNuls) const;
  void takeFileRecord(const OpenFileRecord& record);
  // Stores the backend's extended error, then throws when CancelError is set and otherwise returns
  // false.
  bool failed(const char* source);
  void setPage(int position, std::int16_t value);

  CommonDialogBackend& backend_;
  std::int32_t extendedError_ = 0;
  const DialogParent* parent_ = nullptr;
  std::string fileTitle_;
  std::uintptr_t hdc_ = 0;
  // Page and copy values start at 0 until set.
  std::int16_t copies_ = 0;
  std::int16_t max_ = 0;
  std::int16_t min_ = 0;
  std::int16_t fromPage_ = 0;
  std::int16_t toPage_ = 0;
  std::uint32_t color_ = 0;
  bool fontBold_ = false;
  bool fontItalic_ = false;
  std::string fontName_;
  std::int16_t fontSize_ = 0;
  bool fontStrikethru_ = false;
  bool fontUnderline_ = false;
  std::int32_t helpCommand_ = 0;
  std::string helpContext_;
  std::string helpFile_;
  std::string helpKey_;
};

}  // namespace corvane
