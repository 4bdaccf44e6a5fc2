// A settings file that is there but cannot be opened or read at start-up: the boot program
// starts from the defaults and, in that run, writes nothing over it. An install refuses before
// its first write, with the error of a failed write, and leaving the option screen saves nothing.
#include <boot/install_script.h>
#include <boot/installer.h>
#include <boot/media_watch.h>
#include <boot/option_screens.h>

#include <common/settings.h>

#include "boot_console.h"
#include "folder_tree.h"
#include "planned_faults.h"

namespace {

using UnreadSettingsTest = BootConsole;

TEST_F(UnreadSettingsTest, TheFileIsNeverWrittenOverInThatRun) {
  TempFolder pen;
  pen.write("DEMO/DEMO.ELF", "demo");
  const std::string script = "_TITLE Demo\r\n_ELF DEMO\\DEMO.ELF\r\n";
  const std::pair<const char*, StorageCall> cases[] = {{"open", StorageCall::Open}, {"read", StorageCall::Read}};
  for (const auto& [name, call] : cases) {
    SCOPED_TRACE(name);
    timeline.clear();
    installApps(2);
    at(1, "usb-insert " + pen.path().string());
    at(kStartedFrame + 60, "tap DOWN");
    at(kStartedFrame + 70, "tap CROSS");
    at(kStartedFrame + 80, "tap TRIANGLE");
    const auto before = tree(card());
    const RunOutcome outcome = run([&] {
      GsDriver context;
      planFaults({{"mc0:/BOOT/CORVANE.CNF", call, 1, -EIO}});
      startUp(context);
      EXPECT_EQ(config->installedCount, 0);
      EXPECT_EQ(config->language, 0);
      refreshCard0Status();
      scanInstallScript(reinterpret_cast<const unsigned char*>(script.data()), static_cast<int>(script.size()));
      EXPECT_EQ(installApplication(0, "mass:/", 0), kCopyUnwritable);
      optionScreen(context, 0, 1);
    });
    ASSERT_EQ(outcome.code, ExitCode::Returned) << outcome.message;
    EXPECT_TRUE(tree(card()) == before);
  }
}

}  // namespace
