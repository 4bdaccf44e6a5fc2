// The media watch: each medium is taken once per insertion, a disc before a pen, an install
// script before a SYSTEM.CNF, and only PlayStation discs are probed.
#include <boot/media_watch.h>

#include <common/devices.h>
#include <common/display.h>

#include <vector>

#include "boot_console.h"

namespace {

struct MediaWatchTest : BootConsole {
  MediaWatchTest() {
    cdFlag = 0;
    usbFlag = 1;
    installApps(0);
    disc.write("INSTALL.DAT", "_TITLE Demo\r\n_ELF DEMO\\DEMO.ELF\r\n");
    pen.write("INSTALL.DAT", "_TITLE Demo\r\n_ELF DEMO\\DEMO.ELF\r\n");
  }

  // Polls at each of the frames, after the screen has run up to it.
  std::vector<int32_t> pollAt(const std::vector<uint64_t>& frames) {
    std::vector<int32_t> answers;
    outcome = run([&] {
      GsDriver context;
      startUp(context);
      for (uint64_t frame : frames) {
        while (console().clock.frame() < frame) endFrame(context);
        answers.push_back(pollMedia(context));
        spinning.push_back(console().discSpinning);
      }
    });
    return answers;
  }

  std::string insertDisc(const std::string& type = "0x12") const { return "disc-insert " + disc.path().string() + " " + type; }
  std::string insertPen() const { return "usb-insert " + pen.path().string(); }

  TempFolder disc;
  TempFolder pen;
  RunOutcome outcome;
  std::vector<bool> spinning;
};

using Answers = std::vector<int32_t>;

TEST_F(MediaWatchTest, ADiscPresentAtStartIsFoundByTheFirstPollAndAgainOnlyAfterItLeft) {
  // A probe spins the disc up, which takes about 25 frames.
  at(1, insertDisc());
  at(160, "disc-eject");
  at(180, insertDisc("0x14"));
  EXPECT_EQ(pollAt({110, 150, 170, 190, 230}), (Answers{2, 0, 0, 2, 0}));
  ASSERT_EQ(outcome.code, ExitCode::Returned) << outcome.message;
}

TEST_F(MediaWatchTest, APenPresentAtStartCountsOnlyOnceReinserted) {
  at(1, insertPen());
  at(125, "usb-pull");
  at(135, insertPen());
  EXPECT_EQ(pollAt({110, 120, 130, 140, 150}), (Answers{0, 0, 0, 3, 0}));
}

TEST_F(MediaWatchTest, ADiscWinsOverAPenInTheSamePoll) {
  at(115, insertDisc());
  at(115, insertPen());
  EXPECT_EQ(pollAt({110, 120, 130, 140}), (Answers{0, 2, 3, 0}));
}

// A disc that is not a PlayStation disc is stopped and never probed; a PlayStation disc without
// a script is spun up and probed on every poll.
TEST_F(MediaWatchTest, OnlyPlayStationDiscsAreProbed) {
  at(1, insertDisc("0xFD"));
  at(125, "disc-eject");
  at(125, "disc-insert " + pen.path().string() + "/NOTHING 0x12");
  std::filesystem::create_directories(pen.path() / "NOTHING");
  EXPECT_EQ(pollAt({110, 120, 130, 140}), (Answers{0, 0, 0, 0}));
  EXPECT_EQ(spinning, (std::vector<bool>{false, false, true, true}));
}

TEST_F(MediaWatchTest, APensSystemCnfProgramStartsOncePerInsertionFromThePen) {
  pen.write("SYSTEM.CNF", "BOOT2 = cdrom0:\\MAIN.ELF;1\r\nVER = 1.10\r\n");
  pen.write("MAIN.ELF", std::string("\x7F" "ELF", 4) + "main");
  std::filesystem::remove(pen.path() / "INSTALL.DAT");
  at(1, insertPen());
  at(125, "usb-pull");
  at(135, insertPen());
  EXPECT_EQ(pollAt({110, 120, 130, 140, 150}), (Answers{0, 0, 0}));  // the fourth poll hands over
  EXPECT_EQ(outcome.code, ExitCode::Handover) << outcome.message;
  EXPECT_EQ(outcome.message, "start: mass:/MAIN.ELF");
}

TEST_F(MediaWatchTest, AnInstallScriptWinsOverSystemCnfOnThePen) {
  pen.write("SYSTEM.CNF", "BOOT2 = cdrom0:\\MAIN.ELF;1\r\n");
  at(115, insertPen());
  EXPECT_EQ(pollAt({110, 120, 130, 140}), (Answers{0, 3, 0, 0}));
  EXPECT_EQ(outcome.code, ExitCode::Returned) << outcome.message;
}

TEST_F(MediaWatchTest, CardStatusFollowsTheCardInTheSlot) {
  at(115, "card-pull 0");
  at(125, "card-insert 0");
  std::vector<int32_t> status;
  run([&] {
    GsDriver context;
    startUp(context);
    for (uint64_t frame : {110, 120, 130}) {
      while (console().clock.frame() < frame) endFrame(context);
      pollMedia(context);
      status.push_back(DeviceTable[kDeviceCard1].status);
      status.push_back(DeviceTable[kDeviceCard2].status);
    }
    EXPECT_GT(DeviceTable[kDeviceCard1].freeKB, 7900);
  });
  // The card library reports a missing card as unformatted too, which the watch records as such.
  EXPECT_EQ(status, (std::vector<int32_t>{kDevicePresent, kDevicePresent, kDeviceUnformatted, kDevicePresent,
                                          kDevicePresent, kDevicePresent}));
}

// Memory card 2 of each kind, with the free space its kind really has: a PlayStation memory card
// or PocketStation holds 120 KB, so that no install takes it for a PlayStation 2 card.
TEST_F(MediaWatchTest, CardStatusAndFreeSpaceOfEachCardKind) {
  const struct {
    CardKind kind;
    int32_t status;
    int32_t freeKB;
  } cases[] = {{CardKind::Ps2, kDevicePresent, 8000},     {CardKind::Unformatted, kDeviceUnformatted, 0},
               {CardKind::Ps1, kDeviceOtherCard, 120},    {CardKind::PocketStation, kDeviceOtherCard, 120},
               {CardKind::Absent, kDeviceUnformatted, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    cards[1].kind = c.kind;
    DeviceEntry seen{};
    run([&] {
      GsDriver context;
      startUp(context);
      pollMedia(context);
      seen = DeviceTable[kDeviceCard2];
    });
    EXPECT_EQ(seen.status, c.status);
    EXPECT_EQ(seen.freeKB, c.freeKB);
  }
}

}  // namespace
