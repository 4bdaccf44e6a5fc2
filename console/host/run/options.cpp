/*
 * Reads the console's command-line options into ConsoleOptions and writes the usage text. Each
 * value option maps by name to a setter that parses its text and tells whether it was valid;
 * parseOptions takes the next argument as that value, refuses unknown names and conflicting
 * display flags, and ends with a check of each card's free space against its kind, which needs
 * every option seen first.
 */
#include "run/options.h"

#include <charconv>
#include <functional>
#include <map>
#include <sstream>

#include "storage/device_path.h"

namespace {

bool parseNumber(const std::string& text, int64_t& value) {
  int base = 10;
  const char* first = text.data();
  // A 0x or 0X prefix selects hex only with at least one digit after it: "0x" alone is read in
  // base 10 and fails at the 'x'; "0x1F" gives 31.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    first += 2;
  }
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, value, base);
  // The whole text must be a number: empty text, a trailing character or a value beyond int64
  // fails.
  return error == std::errc() && end == last && first != last;
}

bool parseCardKind(const std::string& text, CardKind& kind) {
  static const std::map<std::string, CardKind> kinds = {
      {"ps2", CardKind::Ps2},         {"absent", CardKind::Absent}, {"unformatted", CardKind::Unformatted},
      {"ps1", CardKind::Ps1},         {"pocketstation", CardKind::PocketStation}};
  auto found = kinds.find(text);
  if (found == kinds.end()) return false;
  kind = found->second;
  return true;
}

// Items are comma-separated frame numbers, decimal or hex; e.g. "0,10,0x14" adds 0, 10 and 20.
// Empty text adds nothing and succeeds, an empty item as in "1,,2" fails, and frames read before a
// bad item stay in the set.
bool parseFrameList(const std::string& text, std::set<uint64_t>& frames) {
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    int64_t frame = 0;
    if (!parseNumber(item, frame) || frame < 0) return false;
    frames.insert(static_cast<uint64_t>(frame));
  }
  return true;
}

using Setter = std::function<bool(ConsoleOptions&, const std::string&)>;

Setter cardKindSetter(int card) {
  return [card](ConsoleOptions& o, const std::string& v) { return parseCardKind(v, o.cards[card].kind); };
}

Setter cardFreeSetter(int card) {
  return [card](ConsoleOptions& o, const std::string& v) {
    int64_t n = 0;
    // The cap here is a PS2 card's 8000 KB, whatever kind is set so far; checkCardRoom applies the
    // kind's own cap once all options are read.
    if (!parseNumber(v, n) || n < 0 || n > emptyCardKB(CardKind::Ps2)) return false;
    o.cards[card].freeKB = static_cast<int>(n);
    return true;
  };
}

const std::map<std::string, Setter>& valueOptions() {
  static const std::map<std::string, Setter> setters = {
      {"--state", [](ConsoleOptions& o, const std::string& v) { o.stateFolder = v; return !v.empty(); }},
      {"--disc", [](ConsoleOptions& o, const std::string& v) { o.disc = v; return !v.empty(); }},
      {"--disc-type",
       [](ConsoleOptions& o, const std::string& v) {
         int64_t n = 0;
         // The disc type is a byte: 0 to 0xFF.
         if (!parseNumber(v, n) || n < 0 || n > 0xFF) return false;
         o.discType = static_cast<int>(n);
         return true;
       }},
      {"--usb", [](ConsoleOptions& o, const std::string& v) { o.usb = v; return !v.empty(); }},
      {"--region",
       [](ConsoleOptions& o, const std::string& v) {
         // Only the single capital letters are taken; the value is stored as that char.
         if (v != "E" && v != "J" && v != "A") return false;
         o.region = v[0];
         return true;
       }},
      {"--mc0", cardKindSetter(0)},
      {"--mc1", cardKindSetter(1)},
      {"--mc0-free", cardFreeSetter(0)},
      {"--mc1-free", cardFreeSetter(1)},
      {"--pad",
       [](ConsoleOptions& o, const std::string& v) {
         static const std::map<std::string, PadKind> kinds = {
             {"dualshock", PadKind::DualShock}, {"digital", PadKind::Digital}, {"none", PadKind::None}};
         auto found = kinds.find(v);
         if (found == kinds.end()) return false;
         o.pad = found->second;
         return true;
       }},
      {"--timeline", [](ConsoleOptions& o, const std::string& v) { o.timeline = v; return !v.empty(); }},
      {"--frames",
       [](ConsoleOptions& o, const std::string& v) {
         int64_t n = 0;
         // At least 1: the clock's first vertical blank is frame 1, so a limit of 0 would act like
         // 1.
         if (!parseNumber(v, n) || n < 1) return false;
         o.frameLimit = static_cast<uint64_t>(n);
         return true;
       }},
      {"--snapshot", [](ConsoleOptions& o, const std::string& v) { return parseFrameList(v, o.snapshots); }},
      {"--snapshot-dir",
       [](ConsoleOptions& o, const std::string& v) { o.snapshotFolder = v; return !v.empty(); }},
  };
  return setters;
}

// A nearly full card cannot have more room than the empty card of its kind.
std::string checkCardRoom(const ConsoleOptions& options) {
  for (int card = 0; card < 2; ++card) {
    const CardCondition& condition = options.cards[card];
    const int most = emptyCardKB(condition.kind);
    // Only a given freeKB is checked; e.g. --mc1 ps1 --mc1-free 200 passes the parse cap of 8000
    // but fails here against 120.
    if (condition.freeKB && *condition.freeKB > most)
      return "bad value for --mc" + std::to_string(card) + "-free: more than the " + std::to_string(most) +
             " KB of an empty card of its kind";
  }
  return {};
}

}  // namespace

// ps1 and pocketstation cards hold 120 KB empty; every other kind, absent and unformatted
// included, 8000.
int emptyCardKB(CardKind kind) { return kind == CardKind::Ps1 || kind == CardKind::PocketStation ? 120 : 8000; }

std::string usageText(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "  --state DIR          state folder; memory cards are DIR/mc0 and DIR/mc1 (default console-state)\n"
         "  --disc PATH          disc in the drive at start: an ISO image, a raw 2352-byte image or a folder\n"
         "  --disc-type N        the drive's type code for a disc (default 0x12, PlayStation 2 CD)\n"
         "  --usb DIR            folder plugged in as USB storage at start\n"
         "  --region E|J|A       region letter of the console ROM (default E, a European PAL console)\n"
         "  --mc0 KIND, --mc1 KIND\n"
         "                       ps2 (default), absent, unformatted, ps1 or pocketstation\n"
         "  --mc0-free KB, --mc1-free KB\n"
         "                       make the card nearly full: KB kilobytes free at start (at most 8000,\n"
         "                       120 on a ps1 or pocketstation card, less what its saves take)\n"
         "  --pad KIND           controller in port 1: dualshock (default), digital or none\n"
         "  --timeline FILE      script of buttons and media events at given frames (at most 1 MiB)\n"
         "  --headless | --window\n"
         "                       run without a window, or insist on one (default: a window when a display is there)\n"
         "  --frames N           end the run at vertical blank N\n"
         "  --snapshot F1,F2,... save the pictures shown in these frames as PNG\n"
         "  --snapshot-dir DIR   where the snapshots go (default .)\n"
         "keys in a window: arrows the D-pad, Return START, Backspace SELECT, X CROSS, C CIRCLE, S SQUARE,\n"
         "                  T TRIANGLE; F1 inserts or ejects the --disc, F2 plugs or pulls the --usb folder\n"
         "exit codes: 0 the program returned, 2 usage, 3 fault, 10 a program started that this console\n"
         "            cannot run, 11 frame limit, 12 the program to start cannot be read\n"
         "            or is no ELF file (start failed: PATH: why), 13 window closed\n";
}

std::string parseOptions(int argc, const char* const* argv, ConsoleOptions& options, bool& helpWanted) {
  helpWanted = false;
  for (int i = 0; i < argc; ++i) {
    const std::string name = argv[i];
    // Help only sets the flag and parsing goes on, so a later error still ends the loop.
    if (name == "--help" || name == "-h") {
      helpWanted = true;
    } else if (name == "--headless" || name == "--window") {
      const DisplayChoice choice = name == "--headless" ? DisplayChoice::Headless : DisplayChoice::Window;
      // Repeating the same display flag is allowed; only the other one conflicts.
      if (options.display != DisplayChoice::Auto && options.display != choice)
        return "--headless and --window cannot go together: give one of them";
      options.display = choice;
    } else if (auto setter = valueOptions().find(name); setter != valueOptions().end()) {
      // The value is taken as given even when it starts with '-': --disc --usb sets the disc path
      // to "--usb".
      if (i + 1 >= argc) return name + " needs a value";
      const std::string value = argv[++i];
      if (!setter->second(options, value)) return "bad value for " + name + ": " + shownHostText(value);
    } else {
      return "unknown option: " + shownHostText(name);
    }
  }
  // Runs only once the loop has seen every option, so an option's order on the line does not
  // matter to this check.
  return checkCardRoom(options);
}
