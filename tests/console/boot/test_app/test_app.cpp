// A tiny application for the boot program's tests: it draws a line of text, reads the data
// file installed beside it through "host:" (its own folder) and returns kTestAppResult when
// the file holds the expected text, kTestAppDataMissing when not. The data file is DATA.TXT, or
// DÄTÄ.TXT (in Windows-1252) for the tests of names outside ASCII.
#include <common/display.h>
#include <common/drawing.h>
#include <common/settings.h>
#include <common/startup.h>

#include <sdk/fileio.h>

#include <cstring>

namespace {

constexpr const char* kDataPaths[] = {"host:DATA.TXT", "host:D\xC4T\xC4.TXT"};
constexpr char kExpectedData[] = "CORVANE TEST APPLICATION DATA";
constexpr int kTestAppResult = 42;
constexpr int kTestAppDataMissing = 1;

bool dataFileIsAt(const char* path) {
  const int file = fioOpen(path, FIO_RDONLY);
  if (file < 0) return false;
  char data[sizeof kExpectedData] = {};
  const int got = fioRead(file, data, sizeof data - 1);
  fioClose(file);
  return got == static_cast<int>(sizeof kExpectedData - 1) && std::memcmp(data, kExpectedData, got) == 0;
}

bool dataFileIsThere() {
  for (const char* path : kDataPaths)
    if (dataFileIsAt(path)) return true;
  return false;
}

}  // namespace

int testApp() {
  // The picture where the user centred it: the settings the boot program keeps on memory card 1,
  // or the region's defaults.
  readRomVersion();
  loadConfig();
  GsDriver context;
  setupDisplay(context);
  const bool found = dataFileIsThere();
  clearScreen(context, 0x80);
  drawText(context, found ? "Test application: data file found" : "Test application: no data file", 20, 200, 492,
           found ? kColourGreen : kColourRed, kAlignLeft);
  endFrame(context);
  return found ? kTestAppResult : kTestAppDataMissing;
}
