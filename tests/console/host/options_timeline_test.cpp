/*
 * Checks the command-line parser, the timeline-script parser and the reading of the BOOT2 path
 * from SYSTEM.CNF text. Each parser returns an empty string on success and a message otherwise.
 * The tests feed it argument lists, or text through a string stream, and then inspect the options
 * or events it filled in. Timeline events come back sorted by frame, and each tap is split into a
 * press and a later release.
 */
#include "run/options.h"
#include "run/timeline.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Passes the vector's size as the argument count and discards the help flag, so only the returned
// message and the filled options are checked; an empty message means every argument was taken.
std::string parse(std::vector<const char*> arguments, ConsoleOptions& options) {
  bool help = false;
  return parseOptions(static_cast<int>(arguments.size()), arguments.data(), options, help);
}

TEST(Options, EveryOptionIsTaken) {
  ConsoleOptions o;
  // Not every value is checked below: the disc, USB, timeline and snapshot-folder paths only have
  // to be accepted.
  EXPECT_EQ("", parse({"--state", "s", "--disc", "d.iso", "--disc-type", "0x14", "--usb", "u", "--region", "J",
                       "--mc0", "unformatted", "--mc1", "absent", "--mc0-free", "279", "--pad", "none", "--timeline",
                       "t.txt", "--headless", "--frames", "500", "--snapshot", "1,20,300", "--snapshot-dir", "out"},
                      o));
  EXPECT_EQ("s", o.stateFolder);
  EXPECT_EQ(0x14, o.discType);
  EXPECT_EQ('J', o.region);
  EXPECT_EQ(CardKind::Unformatted, o.cards[0].kind);
  EXPECT_EQ(CardKind::Absent, o.cards[1].kind);
  EXPECT_EQ(279, o.cards[0].freeKB.value_or(-1));
  EXPECT_EQ(PadKind::None, o.pad);
  EXPECT_EQ(DisplayChoice::Headless, o.display);
  EXPECT_EQ(500u, o.frameLimit.value_or(0));
  // The comma-separated list becomes a set of frame numbers.
  EXPECT_EQ((std::set<uint64_t>{1, 20, 300}), o.snapshots);
}

TEST(Options, MistakesAreReported) {
  // The cases include a missing value, a zero frame limit, regions that are not one accepted
  // capital letter, 0x100 as a disc type, 8001 KB free on a default card and 121 KB free on a ps1
  // card. The last case gives the free size before the card kind, so the limit holds whatever the
  // order.
  const std::vector<std::vector<const char*>> wrong = {
      {"--frames"}, {"--frames", "0"}, {"--mc0", "floppy"}, {"--region", "EU"}, {"--region", "Z"},
      {"--region", "e"}, {"--disc-type", "0x100"}, {"--snapshot", "1,x"}, {"--bogus"}, {"--mc0-free", "8001"},
      {"--mc0", "ps1", "--mc0-free", "121"}, {"--mc1-free", "500", "--mc1", "pocketstation"}};
  for (const auto& arguments : wrong) {
    ConsoleOptions o;
    // The first and last arguments name the failing case in the test output.
    EXPECT_NE("", parse(arguments, o)) << arguments[0] << " " << arguments.back();
  }
}

TEST(Options, APlayStationCardIsAtMostAsFreeAsAnEmptyOne) {
  ConsoleOptions o;
  // A ps1 card takes 120 KB free, one less than the refused 121. The 8000 KB given to card 1 is
  // accepted even though that card is then declared absent.
  EXPECT_EQ("", parse({"--mc0", "ps1", "--mc0-free", "120", "--mc1-free", "8000", "--mc1", "absent"}, o));
  EXPECT_EQ(120, o.cards[0].freeKB.value_or(-1));
}

TEST(Timeline, EventsInFrameOrderWithTapsReleasedTwoFramesLater) {
  // The lines are out of frame order. Blank lines, whole-line comments and the text after # give
  // no events.
  std::istringstream script(
      "# a comment\n"
      "30 tap START+CROSS\n"
      "10 disc-insert /tmp/disc.iso 0x14\n"
      "\n"
      "40 usb-pull   # trailing comment\n"
      "45 card-pull 1\n"
      "5 pad-disconnect\n");
  std::vector<TimelineEvent> events;
  ASSERT_EQ("", parseTimeline(script, events));
  // Five commands give six events, because the tap at frame 30 becomes a press there and a release
  // at frame 32.
  ASSERT_EQ(6u, events.size());
  EXPECT_EQ(EventKind::PadDisconnect, events[0].kind);
  EXPECT_EQ(EventKind::DiscInsert, events[1].kind);
  EXPECT_EQ(0x14, events[1].discType.value_or(-1));
  EXPECT_EQ(EventKind::Press, events[2].kind);
  // The tap's press carries the masks of both named buttons combined.
  EXPECT_EQ(0x4008, events[2].buttons);
  EXPECT_EQ(32u, events[3].frame);
  EXPECT_EQ(EventKind::Release, events[3].kind);
  EXPECT_EQ(EventKind::UsbPull, events[4].kind);
  EXPECT_EQ(EventKind::CardPull, events[5].kind);
  EXPECT_EQ(1, events[5].card);
}

// A byte-order mark at the start of the file is not part of the first line; anywhere else it is
// (the table of bad lines has one on a second line).
TEST(Timeline, AByteOrderMarkAtTheStartIsSkipped) {
  // After the mark comes an event, a comment or a blank line. The expected frame is that of the
  // first event, so in each case the mark must be dropped before the first line is read.
  const std::pair<const char*, uint64_t> cases[] = {{"150 tap START\n", 150}, {"# comment\n", 200}, {"\n", 200}};
  for (const auto& [first, frame] : cases) {
    std::istringstream script(std::string("\xEF\xBB\xBF") + first + "200 tap CROSS\n");
    std::vector<TimelineEvent> events;
    ASSERT_EQ("", parseTimeline(script, events)) << first;
    EXPECT_EQ(frame, events.front().frame) << first;
  }
}

TEST(Timeline, TheLastFrameNumberIsTheLargest32BitOne) {
  std::istringstream script("4294967295 tap UP\n");
  std::vector<TimelineEvent> events;
  ASSERT_EQ("", parseTimeline(script, events));
  // The release two frames after the largest frame lands past 32 bits, so event frames hold values
  // that script frame numbers cannot.
  EXPECT_EQ(4294967297u, events.back().frame);
}

TEST(Timeline, BadLinesNameTheirNumberAndWhatIsNotUnderstood) {
  const std::pair<std::string, std::string> wrong[] = {
      {"x press START", "bad frame number: x"},
      {"1 press JUMP", "not understood: JUMP"},
      {"1 usb-insert", "usb-insert needs the path of a folder"},
      {"1 disc-eject now", "not understood: now"},
      {"1 dance", "not understood: dance"},
      {"1 card-pull 2", "card-pull takes a card number, 0 or 1, not 2"},
      {"1 card-insert -1", "card-insert takes a card number, 0 or 1, not -1"},
      {"1 card-pull 01", "card-pull takes a card number, 0 or 1, not 01"},
      {"1 card-insert mc1", "card-insert takes a card number, 0 or 1, not mc1"},
      {"\xEF\xBB\xBF" "1 press UP", "bad frame number: ?1"},  // a byte-order mark past the file's start
      {"-1 press UP", "bad frame number: -1"},
      {"+1 press UP", "bad frame number: +1"},
      {"4294967296 press UP", "bad frame number: 4294967296"},
      {"18446744073709551617 press UP", "bad frame number: 18446744073709551617"},
      {"1 press START+", "not understood: START+"},
      {"1 press +START", "not understood: +START"},
      {"1 press START++CROSS", "not understood: START++CROSS"},
      {"1 press START+CROSS+JUMP", "not understood: JUMP"},
      {"0x10 press UP", "bad frame number: 0x10"},
      {"1 tap START CROSS", "not understood: CROSS"},
      {"1 disc-insert d.iso 0x100", "not understood: 0x100"},
      {"1 disc-insert d.iso 0x14 now", "not understood: now"},
      {"1", "no command after the frame number"},
      {"1 tap " + std::string(50, 'A') + "\x1b", "not understood: " + std::string(40, 'A') + "..."},
      {"1 tap \x1b[2J", "not understood: ?[2J"},
      {"1 tap \x9b" "2J\xc2\x9b" "2J\xe4", "not understood: ?2J?2J?"},
      {"1 tap \xc3\xa4PP", "not understood: \xc3\xa4PP"},
  };
  for (const auto& [line, named] : wrong) {
    std::istringstream script("0 press UP\n" + line + "\n");
    std::vector<TimelineEvent> events;
    EXPECT_EQ("timeline line 2: " + named, parseTimeline(script, events)) << line;
  }
}

}  // namespace

#include "run/boot_commands.h"

namespace {

// The BOOT2 value runs from after the = to the end of its line or of the text, and spaces around =
// are allowed. A plain BOOT line does not count, and a BOOT2 without = gives an empty path.
TEST(BootCommands, Boot2PathFromSystemCnf) {
  const std::pair<const char*, const char*> cases[] = {
      {"BOOT2 = cdrom0:\\CORVANE.ELF;1\r\nVER = 1.00\r\n", "cdrom0:\\CORVANE.ELF;1"},
      {"VMODE = PAL\nBOOT2=cdrom0:\\A\\B.ELF;1", "cdrom0:\\A\\B.ELF;1"},
      {"BOOT = cdrom:\\SLUS_000.01;1\r\n", ""},
      {"BOOT2\r\n", ""},
  };
  // An empty expected path means no BOOT2 value was found.
  for (const auto& [text, path] : cases) EXPECT_EQ(path, bootPathFromSystemCnf(text)) << text;
}

}  // namespace
