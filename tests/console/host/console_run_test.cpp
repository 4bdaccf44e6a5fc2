/*
 * Calls runProgram with host lambdas as the console programs and checks what the emulated SDK
 * calls return and how each run ends. RunFixture gives every run a fresh state folder, a headless
 * display and a 1000-frame limit. Tests change a copy of these options to add cards, discs, USB
 * folders or timelines. Inside a run, Console::current() exposes the clock, and waitVerticalBlank
 * lets frames pass so that timeline events fire at their frames. Each run returns a RunOutcome
 * whose ExitCode and message the tests match.
 */
#include <sdk/fileio.h>
#include <sdk/filexio.h>
#include <sdk/hardware.h>
#include <sdk/iop.h>
#include <sdk/kernel.h>
#include <sdk/memcard.h>
#include <sdk/module_image.h>
#include <sdk/pad.h>
#include <sdk/sif.h>
#include <sdk/usbmass.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "run/boot_commands.h"
#include "run/console.h"
#include "run/run_program.h"
#include "temp_folder.h"

namespace {

struct RunFixture : ::testing::Test {
  // The 1000-frame limit ends programs that loop forever with ExitCode::FrameLimit instead of
  // hanging the test.
  ConsoleOptions options() const {
    ConsoleOptions o;
    o.stateFolder = state.path().string();
    o.display = DisplayChoice::Headless;
    o.frameLimit = 1000;
    return o;
  }
  TempFolder state;
};

// A module image as the loader finds it: kModuleImageTag, then the module's name and a NUL. The
// bytes before and after show that the tag need not start the buffer.
std::string image(const std::string& name) { return std::string("padding") + kModuleImageTag + name + '\0' + "tail"; }

// Loads a copy because the buffer is passed as a writable pointer. The module's own result is
// discarded and only the load result is returned.
int loadImage(const std::string& bytes) {
  int moduleResult = -99;
  std::string copy = bytes;
  return SifExecModuleBuffer(copy.data(), static_cast<uint32_t>(copy.size()), 0, nullptr, &moduleResult);
}

void waitVerticalBlank() {
  // Writing the VSINT bit back clears a blank that is already pending, so the loop below waits for
  // the next blank instead of returning at once.
  hwWrite64(GS_CSR_ADDRESS, hwRead64(GS_CSR_ADDRESS) & GS_CSR_VSINT);
  while (!(hwRead64(GS_CSR_ADDRESS) & GS_CSR_VSINT)) {
  }
}

TEST_F(RunFixture, EntryResultFrameLimitAndFault) {
  // A returned value ends the run as Returned, an endless wait loop runs into the 1000-frame
  // limit, and reading address 0x1000 ends it as Fault.
  EXPECT_EQ(ExitCode::Returned, runProgram(options(), [] { return 7; }).code);
  const RunOutcome limited = runProgram(options(), [] {
    for (;;) waitVerticalBlank();
    return 0;
  });
  EXPECT_EQ(ExitCode::FrameLimit, limited.code);
  EXPECT_EQ(ExitCode::Fault, runProgram(options(), [] { return static_cast<int>(hwRead8(0x1000)); }).code);
}

TEST_F(RunFixture, EveryVerticalBlankWaitEndsAtTheNextBlankWhateverWasPending) {
  runProgram(options(), [] {
    Console& console = Console::current();
    // The idle loop lets several blanks pass without waiting on them, so blanks are pending when
    // the first wait starts.
    eeIdleLoop(16777216 * 3);  // three delay units pass several blanks
    const uint64_t before = console.clock.frame();
    EXPECT_GT(before, 60u);
    waitVerticalBlank();
    // Exactly one frame later, even though more blanks had gone by unseen.
    EXPECT_EQ(before + 1, console.clock.frame());
    waitVerticalBlank();
    EXPECT_EQ(before + 2, console.clock.frame());
    return 0;
  });
}

TEST_F(RunFixture, AStateFolderThatIsAFileOrCannotBeMadeIsAUsageError) {
  const std::string file = state.write("file", "x").string();
  // A path that is a file, and a path under that file; both must be refused and named in the
  // message.
  for (const std::string& folder : {file, file + "/cards"}) {
    ConsoleOptions o = options();
    o.stateFolder = folder;
    const RunOutcome outcome = runProgram(o, [] { return 0; });
    EXPECT_EQ(ExitCode::Usage, outcome.code) << folder;
    EXPECT_NE(std::string::npos, outcome.message.find(folder)) << outcome.message;
  }
}

// Media and timelines must be regular files (a disc may also be a folder) and a timeline is at
// most 1 MiB: anything else ends the run at once as a usage error that names it, and nothing
// waits on a pipe or reads a device without end.
TEST_F(RunFixture, MediaAndTimelinesThatCannotBeUsedAreUsageErrors) {
  TempFolder files;
  // Opening or reading a FIFO can block without end, so giving one must end the run as a usage
  // error.
  const std::string pipe = (files.path() / "pipe").string();
  ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0644));
  const std::string folder = (files.path() / "folder").string();
  std::filesystem::create_directory(folder);
  const std::string large = files.write("large.txt", "").string();
  // One byte over the 1 MiB timeline limit.
  std::filesystem::resize_file(large, 1024 * 1024 + 1);
  // The pipe only appears in a disc insertion at frame 3, yet the whole timeline is checked before
  // the run starts.
  const std::string insertsPipe = files.write("inserts.txt", "3 disc-insert " + pipe + "\n").string();
  const struct {
    std::string disc, timeline, named;
  } cases[] = {{pipe, "", pipe},       {"", pipe, pipe},   {"", "/dev/zero", "/dev/zero"},
               {"", folder, folder},   {"", large, large}, {"", insertsPipe, pipe}};
  for (const auto& c : cases) {
    ConsoleOptions o = options();
    o.disc = c.disc;
    o.timeline = c.timeline;
    const RunOutcome outcome = runProgram(o, [] {
      // Had the options been accepted, this would run into the frame limit, so a usage error shows
      // that the check came first.
      for (;;) waitVerticalBlank();
      return 0;
    });
    EXPECT_EQ(ExitCode::Usage, outcome.code) << outcome.message;
    EXPECT_NE(std::string::npos, outcome.message.find(c.named)) << outcome.message;
  }
  // A pipe given as the program is a usage error, while a missing file inside a real folder is a
  // failed start.
  EXPECT_EQ(ExitCode::Usage, runProgram(options(), runHostFile(pipe)).code);
  EXPECT_EQ(ExitCode::StartFailed, runProgram(options(), runHostFile(folder + "/none")).code);
  // A timeline of exactly 1 MiB is taken.
  ConsoleOptions o = options();
  // "#", 1,048,574 "x" characters and a newline make 1,048,576 bytes: a comment line of exactly 1
  // MiB.
  o.timeline = files.write("full.txt", "#" + std::string(1024 * 1024 - 2, 'x') + "\n").string();
  EXPECT_EQ(ExitCode::Returned, runProgram(o, [] { return 0; }).code);
}

TEST_F(RunFixture, RomVersionAndRegionByteAgree) {
  for (char region : {'E', 'J', 'A'}) {
    ConsoleOptions o = options();
    o.region = region;
    runProgram(o, [region] {
      // 17 zeroed bytes hold the 16 read and leave a terminator after them.
      char version[17] = {};
      const int handle = fioOpen("rom0:ROMVER", FIO_RDONLY);
      EXPECT_EQ(16, fioRead(handle, version, 16));
      fioClose(handle);
      // The fifth character of ROMVER is the region letter, and it matches the byte at
      // ROM_REGION_BYTE_ADDRESS.
      EXPECT_EQ(region, version[4]);
      EXPECT_EQ(region, static_cast<char>(hwRead8(ROM_REGION_BYTE_ADDRESS)));
      return 0;
    });
  }
}

TEST_F(RunFixture, RebootDropsCardAndControllerServicesUntilLoadedAgain) {
  state.write("mc0/BOOT/CORVANE.CNF", "settings");
  runProgram(options(), [] {
    char portBuffer[256] = {};
    EXPECT_EQ(1, padPortOpen(0, 0, portBuffer));
    while (padGetState(0, 0) != PAD_STATE_STABLE) {
    }
    EXPECT_GE(fioOpen("mc0:/BOOT/CORVANE.CNF", FIO_RDONLY), 0);  // left running by the console
    // The reset unloads the IOP services. SifIopSync returns non-zero once the reset has finished,
    // and a further call returns 0.
    SifIopReset("rom0:UDNL rom0:EELOADCNF", 0);
    while (!SifIopSync()) {
    }
    EXPECT_EQ(0, SifIopSync());
    // Card files can no longer be opened, and padInit returns 0, until the modules are loaded
    // again.
    EXPECT_LT(fioOpen("mc0:/BOOT/CORVANE.CNF", FIO_RDONLY), 0);
    EXPECT_EQ(0, padInit(0));
    PadButtonStatus status{};
    EXPECT_EQ(0, padRead(0, 0, &status));  // the port went with the reboot
    // Reloading these four rom0 modules brings back both card and controller services; an unknown
    // module name fails.
    for (const char* module : {"rom0:SIO2MAN", "rom0:MCMAN", "rom0:MCSERV", "rom0:PADMAN"})
      EXPECT_GT(SifLoadModule(module, 0, nullptr), 0);
    EXPECT_LT(SifLoadModule("rom0:NOSUCH", 0, nullptr), 0);
    EXPECT_GE(fioOpen("mc0:/BOOT/CORVANE.CNF", FIO_RDONLY), 0);
    EXPECT_EQ(1, padInit(0));
    return 0;
  });
}

TEST_F(RunFixture, CarriedImagesNeedTheLoaderPatchAndTheirOrder) {
  runProgram(options(), [] {
    EXPECT_LT(loadImage(image(kModuleUsbd)), 0);  // loading from memory not yet allowed
    // Returns -1 while the mass-storage module is not loaded.
    EXPECT_EQ(-1, usb_mass_bindRpc());
    sbv_patch_enable_lmb();
    EXPECT_LT(loadImage(image(kModuleUsbMass)), 0);  // needs usbd first
    EXPECT_LT(loadImage(image("unknown")), 0);
    // Without the tag, nothing identifies the module.
    EXPECT_LT(loadImage("no tag at all"), 0);
    EXPECT_GT(loadImage(image(kModuleUsbd)), 0);
    EXPECT_GT(loadImage(image(kModuleUsbMass)), 0);
    EXPECT_EQ(0, usb_mass_bindRpc());
    // fileXio calls fail with -ENXIO until iomanX and fileXio are both loaded.
    EXPECT_EQ(-ENXIO, fileXioRmdir("mc0:/X"));
    EXPECT_GT(loadImage(image(kModuleIomanX)), 0);
    EXPECT_GT(loadImage(image(kModuleFileXio)), 0);
    // fioMkdir works without them, and once they are loaded fileXioRmdir removes the folder that
    // fioMkdir made.
    EXPECT_EQ(0, fioMkdir("mc0:/X"));
    EXPECT_EQ(0, fileXioRmdir("mc0:/X"));
    return 0;
  });
}

// A device module in the manner of a carried driver: registers "probe", whose open
// answers with the disc type.
int probeOpen(IopFile*, const char* name, int) { return name[0] == 't' ? int(0xFF000000u | sceCdGetDiskType()) : -1; }
int probeFail(IopFile*) { return -1; }
IopDeviceOps probeOps{};
// The device named probe, with probeOps as its operations table; probeEntry fills in the table
// when the module loads.
IopDevice probeDevice{"probe", IOP_DEVICE_FILESYSTEM, 1, "probe", &probeOps};
// Removes any earlier probe device before adding this one, so loading the image twice replaces the
// registration instead of adding a second.
int probeEntry(int, char**) {
  sceSifInitRpc(0);
  probeOps.open = probeOpen;
  probeOps.close = probeFail;
  DelDrv("probe");
  AddDrv(&probeDevice);
  return 0;
}
// Ties probeEntry to the name kModuleQwerty, so loading an image that carries that name runs it.
IOP_MODULE_ENTRY(kModuleQwerty, probeEntry);

TEST_F(RunFixture, QwertyImageRunsItsEntryWhichRegistersItsDevice) {
  TempFolder disc;
  disc.write("SYSTEM.CNF", "BOOT2 = cdrom0:\\X.ELF;1\r\n");
  ConsoleOptions o = options();
  o.disc = disc.path().string();
  // An open of probe:t reports this type in its low byte, which is why the expected value below is
  // 0xFF000014.
  o.discType = 0x14;
  runProgram(o, [] {
    EXPECT_LT(fioOpen("probe:t", FIO_RDONLY), 0);  // not loaded yet
    sbv_patch_enable_lmb();
    EXPECT_GT(loadImage(image(kModuleQwerty)), 0);
    EXPECT_EQ(int(0xFF000014u), fioOpen("probe:t", FIO_RDONLY));
    // Names that do not start with "t" fail, because probeOpen returns -1 for them.
    EXPECT_EQ(-1, fioOpen("probe:x", FIO_RDONLY));
    EXPECT_GT(loadImage(image(kModuleQwerty)), 0);  // a second load replaces the registration
    EXPECT_EQ(int(0xFF000014u), fioOpen("probe:tray", FIO_RDONLY));
    return 0;
  });
}

TEST_F(RunFixture, ControllerStatesModesAndButtonsFromTheTimeline) {
  TempFolder scripts;
  ConsoleOptions o = options();
  // Cross is held from frame 10 to 12, the controller is gone from frame 20 and back at 30.
  o.timeline = scripts.write("t.txt", "10 press CROSS\n12 release CROSS\n20 pad-disconnect\n30 pad-connect\n").string();
  runProgram(o, [] {
    Console& console = Console::current();
    char buffer[256] = {};
    EXPECT_EQ(1, padInit(0));
    EXPECT_EQ(1, padPortOpen(0, 0, buffer));
    // Right after the port is opened, the pad is still being found.
    EXPECT_EQ(PAD_STATE_FINDPAD, padGetState(0, 0));
    while (padGetState(0, 0) != PAD_STATE_STABLE) {
    }
    // Mode table index -1 gives the number of modes, 2; index 1 gives the DualShock id.
    EXPECT_EQ(2, padInfoMode(0, 0, PAD_INFO_MODE_TABLE, -1));
    EXPECT_EQ(PAD_ID_DUALSHOCK, padInfoMode(0, 0, PAD_INFO_MODE_TABLE, 1));
    EXPECT_EQ(PAD_ID_DUALSHOCK, padInfoMode(0, 0, PAD_INFO_CURRENT_EXTENDED_ID, 0));
    EXPECT_EQ(1, padSetMainMode(0, 0, PAD_MODE_DUALSHOCK, PAD_MODE_LOCKED));
    // The mode change is reported as a command in progress, not as an immediate change of state.
    EXPECT_EQ(PAD_STATE_EXECCMD, padGetState(0, 0));
    PadButtonStatus status{};
    while (console.clock.frame() < 11) waitVerticalBlank();
    EXPECT_EQ(1, padRead(0, 0, &status));
    // Buttons read active-low across bytes 2 and 3. At frame 11, only the CROSS bit of 0xFFFF is
    // cleared.
    EXPECT_EQ(0xFFFF & ~PAD_CROSS, status.bytes[2] | status.bytes[3] << 8);
    while (console.clock.frame() < 21) waitVerticalBlank();
    // At frame 21 the pad is gone, so the read returns 0 and the state shows the disconnection.
    EXPECT_EQ(0, padRead(0, 0, &status));
    EXPECT_EQ(PAD_STATE_DISCONNECT, padGetState(0, 0));
    while (padGetState(0, 0) != PAD_STATE_STABLE) {
    }
    // Reconnection at frame 30 brings the pad back to stable at exactly that frame, with every
    // button released.
    EXPECT_EQ(30u, console.clock.frame());
    EXPECT_EQ(1, padRead(0, 0, &status));
    EXPECT_EQ(0xFFFF, status.bytes[2] | status.bytes[3] << 8);
    return 0;
  });
}

TEST_F(RunFixture, CardInformationFollowsTheCardAndItsFiles) {
  ConsoleOptions o = options();
  o.cards[1].kind = CardKind::Absent;
  runProgram(o, [] {
    // result starts at 1, so each mcSync has to overwrite it.
    int type = -1, freeKB = -1, formatted = -1, result = 1;
    EXPECT_EQ(0, mcInit(MC_TYPE_ROM_SERVER));
    mcGetInfo(0, 0, &type, &freeKB, &formatted);
    mcSync(MC_WAIT, nullptr, &result);
    EXPECT_EQ(MC_CARD_PS2, type);
    EXPECT_EQ(8000, freeKB);
    EXPECT_EQ(1, formatted);
    // Gives -1 the first time a formatted card is seen; a repeat query on the same card gives 0.
    EXPECT_EQ(-1, result);
    mcGetInfo(1, 0, &type, &freeKB, &formatted);
    mcSync(MC_WAIT, nullptr, &result);
    EXPECT_EQ(MC_CARD_NONE, type);
    // An absent card gives a result below -2, and opening a file on mc1 also fails.
    EXPECT_LT(result, -2);
    EXPECT_LT(fioOpen("mc1:/x", FIO_RDONLY), 0);
    return 0;
  });
}

TEST_F(RunFixture, CardTakenOutAndPutBackIsReportedAsANewCard) {
  TempFolder scripts;
  state.write("mc0/BOOT/CORVANE.CNF", "settings");
  ConsoleOptions o = options();
  // The card is pulled at frame 5 and put back at frame 8.
  o.timeline = scripts.write("t.txt", "5 card-pull 0\n8 card-insert 0\n").string();
  runProgram(o, [] {
    int type = -1, freeKB = -1, formatted = -1, result = 1;
    auto information = [&] {
      mcGetInfo(0, 0, &type, &freeKB, &formatted);
      mcSync(MC_WAIT, nullptr, &result);
    };
    information();
    information();
    EXPECT_EQ(0, result);  // the same card as last time
    while (Console::current().clock.frame() < 6) waitVerticalBlank();
    information();
    EXPECT_EQ(MC_CARD_NONE, type);
    EXPECT_LT(result, -2);
    // With the card out, its files cannot be opened.
    EXPECT_LT(fioOpen("mc0:/BOOT/CORVANE.CNF", FIO_RDONLY), 0);
    while (Console::current().clock.frame() < 8) waitVerticalBlank();
    information();
    EXPECT_EQ(MC_CARD_PS2, type);
    EXPECT_EQ(-1, result);  // a formatted card was inserted
    EXPECT_GE(fioOpen("mc0:/BOOT/CORVANE.CNF", FIO_RDONLY), 0);
    return 0;
  });
}

TEST_F(RunFixture, UsbStorageMatchesNamesWithoutCaseAndComesAndGoes) {
  TempFolder usb, scripts;
  // Stored in mixed case, then opened later as both INSTALL.DAT and install.dat.
  usb.write("Install.Dat", "x");
  ConsoleOptions o = options();
  o.usb = usb.path().string();
  o.timeline = scripts.write("t.txt", "5 usb-pull\n8 usb-insert " + usb.path().string() + "\n").string();
  runProgram(o, [] {
    // The mass: device needs the loader patch and both USB modules, loaded in order as in the test
    // above.
    sbv_patch_enable_lmb();
    loadImage(image(kModuleUsbd));
    loadImage(image(kModuleUsbMass));
    const int handle = fioOpen("mass:/INSTALL.DAT", FIO_RDONLY);
    EXPECT_GE(handle, 0);
    fioClose(handle);
    // A path that climbs out of the USB folder is refused.
    EXPECT_LT(fioOpen("mass:/../etc/passwd", FIO_RDONLY), 0);
    while (Console::current().clock.frame() < 6) waitVerticalBlank();
    // The USB storage was pulled at frame 5, so the file is gone until the folder is inserted
    // again at frame 8.
    EXPECT_LT(fioOpen("mass:/INSTALL.DAT", FIO_RDONLY), 0);
    while (Console::current().clock.frame() < 8) waitVerticalBlank();
    EXPECT_GE(fioOpen("mass:/install.dat", FIO_RDONLY), 0);
    return 0;
  });
}

TEST_F(RunFixture, ExecPs2HandsOverToTheStarterWhichReportsTheProgram) {
  // Begins with the ELF magic bytes, so it passes as a program file when named.
  state.write("mc0/BOOT/GAME/GAME.ELF", "\x7F" "ELF rest");
  auto start = [](const char* path, bool withTag) {
    return [path, withTag] {
      // The starter is recognised by kStarterTag placed 16 bytes into the memory ExecPS2 jumps to.
      // Without the tag, the jump finds nothing it can run and the run faults.
      auto* memory = static_cast<char*>(mainMemory(0x90000, 256));
      if (withTag) std::memcpy(memory + 16, kStarterTag, sizeof kStarterTag);
      char* argv[] = {const_cast<char*>(path), const_cast<char*>(path)};
      // Both arguments are the path of the program to start.
      return ExecPS2(reinterpret_cast<void*>(0x90000), nullptr, 2, argv);
    };
  };
  RunOutcome outcome = runProgram(options(), start("mc0:/BOOT/GAME/GAME.ELF", true));
  EXPECT_EQ(ExitCode::Handover, outcome.code);
  EXPECT_EQ("start: mc0:/BOOT/GAME/GAME.ELF", outcome.message);
  // The starter is found but the file is not, so the start fails instead of handing over.
  EXPECT_EQ(ExitCode::StartFailed, runProgram(options(), start("mc0:/BOOT/NONE.ELF", true)).code);
  EXPECT_EQ(ExitCode::Fault, runProgram(options(), start("mc0:/BOOT/GAME/GAME.ELF", false)).code);
  // mainMemory returns null for a range that runs past the end of memory, so this program returns
  // 0.
  EXPECT_EQ("returned 0", runProgram(options(), [] { return mainMemory(MainMemory::kSize - 4, 8) ? 1 : 0; }).message);
}

// A BOOT.ELF of 4 GiB and a few bytes (sparse) is too large to start, not started as its first bytes.
TEST_F(RunFixture, AProgramTooLargeForTheFileCallsDoesNotStart) {
  const auto boot = state.write("mc0/BOOT/BOOT.ELF", "\x7F" "ELF rest");
  // The size is 2^32 + 8 bytes, which would read as 8 if cut to 32 bits.
  std::filesystem::resize_file(boot, (uint64_t{1} << 32) + 8);
  const RunOutcome outcome = runProgram(options(), bootFromCard);
  EXPECT_EQ(ExitCode::StartFailed, outcome.code) << outcome.message;
}

TEST_F(RunFixture, HandOverRecordsWhetherBothControllerPortsWereClosed) {
  state.write("mc0/BOOT/GAME/GAME.ELF", "\x7F" "ELF rest");
  const struct {
    bool openPort[2];
    const char* record;
  } cases[] = {{{false, false}, "hand-over: controller ports closed"},
               {{true, false}, "hand-over: controller port 0 open"},
               {{false, true}, "hand-over: controller port 1 open"},
               {{true, true}, "hand-over: controller ports 0 and 1 open"}};
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    // Collects every line the run reports, so the hand-over record must be the only one.
    RunSetup setup{[&lines](const std::string& line) { lines.push_back(line); }};
    runProgram(options(), [&c] {
      // Static, so each port's buffer keeps one address for as long as the port stays open.
      static char buffers[2][256];
      padInit(0);
      for (int port = 0; port < 2; ++port) padPortOpen(port, 0, buffers[port]);
      for (int port = 0; port < 2; ++port)
        if (!c.openPort[port]) padPortClose(port, 0);
      // Here the tag sits at the very start of the jump address.
      std::memcpy(mainMemory(0x90000, sizeof kStarterTag), kStarterTag, sizeof kStarterTag);
      char path[] = "mc0:/BOOT/GAME/GAME.ELF";
      char* argv[] = {path, path};
      return ExecPS2(reinterpret_cast<void*>(0x90000), nullptr, 2, argv);
    }, setup);
    EXPECT_EQ(std::vector<std::string>{c.record}, lines);
  }
}

TEST_F(RunFixture, ExecPs2ToMemoryHoldingNoProgramIsAFault) {
  const RunOutcome outcome = runProgram(options(), [] {
    // ELF magic and zero bytes but no starter tag, so the jump finds no program and the run ends
    // as a fault.
    std::memcpy(mainMemory(0x100000, 8), "\x7F" "ELF\0\0\0\0", 8);
    return ExecPS2(reinterpret_cast<void*>(0x100000), nullptr, 0, nullptr);
  });
  EXPECT_EQ(ExitCode::Fault, outcome.code);
}

}  // namespace
