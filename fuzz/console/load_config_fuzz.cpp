// The settings loader on any settings file, then what the boot program reads from the record:
// the installed list, each application's texts and folder, the language's name, a picture
// position the display takes.
#include <boot/installed_app.h>

#include <common/region.h>
#include <common/settings.h>
#include <common/texts.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "memory_file_io.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the region, the rest is the file.
  if (size == 0) return 0;
  regionLetter = "EIA"[data[0] % 3];
  fuzzing::serveFile(kSettingsPath, data + 1, size - 1);
  check(loadConfig() == 0);
  check(fuzzing::allClosed());
  check(config->installedCount >= 0 && config->installedCount <= kMaxInstalledApps);
  check(languageName(config->language) != nullptr);
  check(config->displayX >= 0 && config->displayX <= kMaxDisplayX);
  check(config->displayY >= 0 && config->displayY <= kMaxDisplayY);
  for (int i = 0; i < config->installedCount; ++i) {
    const InstalledApp* app = installedApp(i);
    check(app != nullptr);
    char title[sizeof app->title + 1];
    fieldText(app->title, title);
    char description[sizeof app->description + 1];
    fieldText(app->description, description);
    char folder[sizeof app->folder + 1];
    fieldText(app->folder, folder);
    isPlainFolderName(folder);
  }
  check(installedApp(config->installedCount) == nullptr);
  return 0;
}
