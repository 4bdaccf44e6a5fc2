// The records that clsCommonDialog hands to the host's common dialogs, and the
// interface a host implements to show them. Texts are UTF-8, as the builder
// holds them; a backend converts them for its own dialogs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace corvane {

// The file dialogs' request in the layout of the 76-byte platform record.
// String buffers carry their NULs: `filter` is pairs separated by NUL and
// closed by two NULs, `file` is nMaxFile characters including its closing NUL.
struct OpenFileRecord {
  std::uint32_t lStructSize = 76;
  std::uintptr_t hwndOwner = 0;
  std::string lpstrFilter;
  std::int32_t nFilterIndex = 0;
  std::string lpstrFile;
  std::int32_t nMaxFile = 0;
  std::string lpstrFileTitle;
  std::int32_t nMaxFileTitle = 0;
  std::string lpstrInitialDir;
  std::string lpstrTitle;
  std::int32_t Flags = 0;
  std::string lpstrDefExt;
};

struct ChooseColorRecord {
  std::uint32_t lStructSize = 36;
  std::uintptr_t hwndOwner = 0;
  std::uint32_t rgbResult = 0;
  std::array<std::uint32_t, 16> lpCustColors{};
  std::int32_t Flags = 0;
};

struct ChooseFontRecord {
  std::uint32_t lStructSize = 60;
  std::uintptr_t hwndOwner = 0;
  std::uintptr_t hDC = 0;
  // The logical font.
  std::int32_t lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::array<std::uint8_t, 32> lfFaceName{};
  std::int32_t iPointSize = 0;  // tenths of a point
  std::int32_t Flags = 0;
  std::uint32_t rgbColors = 0;
};

struct PrintDialogRecord {
  std::uintptr_t hwndOwner = 0;
  // Device-mode and device-names blocks, filled from the current printer.
  std::string deviceName;
  std::string driverName;
  std::string portName;
  std::int16_t orientation = 0;
  std::int16_t duplex = 0;
  std::int32_t Flags = 0;
  std::int16_t nFromPage = 0;
  std::int16_t nToPage = 0;
  std::int16_t nMinPage = 0;
  std::int16_t nMaxPage = 0;
  std::int16_t nCopies = 0;
  std::uintptr_t hDC = 0;  // out
};

// One host's common dialogs. Each call returns true when the platform reports
// success and fills the record's out fields; extendedError() then tells why a
// colour, font, help or printer call failed (0 for a plain cancel).
class CommonDialogBackend {
 public:
  virtual ~CommonDialogBackend() = default;
  virtual bool getOpenFileName(OpenFileRecord& record) = 0;
  virtual bool getSaveFileName(OpenFileRecord& record) = 0;
  virtual bool chooseColor(ChooseColorRecord& record) = 0;
  virtual bool chooseFont(ChooseFontRecord& record) = 0;
  virtual bool winHelp(std::uintptr_t owner, const std::string& helpFile, std::int32_t command,
                       std::int32_t data) = 0;
  // Fills the record's device blocks from the current printer, shows the
  // dialog and, on success, makes the chosen printer current with its settings.
  virtual bool printDlg(PrintDialogRecord& record) = 0;
  virtual std::int32_t extendedError() = 0;
};

}  // namespace corvane
