#include "run/timeline.h"

#include <sdk/pad.h>

#include "code_page/code_page.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

namespace {

constexpr uint64_t kTapFrames = 2;
// The last frame a line may name: frame numbers fit in 32 bits, over two years of fields.
constexpr uint64_t kLastFrame = 0xFFFFFFFF;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The byte-order marks that start UTF-16 text, little- and big-endian.
constexpr std::string_view kUtf16Marks[] = {"\xFF\xFE", "\xFE\xFF"};

// A word of the script as a message shows it: at most kShownLength bytes, control characters
// and bytes that are not UTF-8 as "?".
std::string shown(std::string_view word) {
  constexpr size_t kShownLength = 40;
  return corvane::shown_text(word, {.bytes = kShownLength}) + (word.size() > kShownLength ? "..." : "");
}

std::string notUnderstood(std::string_view word) { return "not understood: " + shown(word); }

// Button names joined by "+"; every part must name a button. Returns what is not understood,
// empty when every part is a button.
std::string parseButtons(std::string_view text, uint16_t& buttons) {
  buttons = 0;
  for (std::string_view rest = text;;) {
    const size_t plus = rest.find('+');
    const std::string_view name = rest.substr(0, plus);
    const uint16_t bit = buttonBit(name);
    if (bit == 0) return notUnderstood(name.empty() ? text : name);
    buttons |= bit;
    if (plus == std::string_view::npos) return {};
    rest.remove_prefix(plus + 1);
  }
}

// Decimal digits only: no sign, no spaces, at most kLastFrame.
bool parseFrame(const std::string& text, uint64_t& frame) {
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, frame);
  return error == std::errc() && end == last && frame <= kLastFrame;
}

bool parseDiscType(const std::string& text, int& type) {
  try {
    size_t used = 0;
    const long value = std::stol(text, &used, 0);
    if (used != text.size() || value < 0 || value > 0xFF) return false;
    type = static_cast<int>(value);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// What a command takes after its name.
enum class Takes { Nothing, Buttons, DiscAndType, Folder, Card };

struct Command {
  EventKind kind;
  Takes takes;
};

const std::map<std::string, Command, std::less<>>& commands() {
  static const std::map<std::string, Command, std::less<>> known = {
      {"press", {EventKind::Press, Takes::Buttons}},
      {"release", {EventKind::Release, Takes::Buttons}},
      {"tap", {EventKind::Press, Takes::Buttons}},
      {"disc-insert", {EventKind::DiscInsert, Takes::DiscAndType}},
      {"disc-eject", {EventKind::DiscEject, Takes::Nothing}},
      {"usb-insert", {EventKind::UsbInsert, Takes::Folder}},
      {"usb-pull", {EventKind::UsbPull, Takes::Nothing}},
      {"card-pull", {EventKind::CardPull, Takes::Card}},
      {"card-insert", {EventKind::CardInsert, Takes::Card}},
      {"pad-connect", {EventKind::PadConnect, Takes::Nothing}},
      {"pad-disconnect", {EventKind::PadDisconnect, Takes::Nothing}}};
  return known;
}

// The first argument as a message names it.
const char* firstArgument(Takes takes) {
  switch (takes) {
    case Takes::Buttons: return "buttons joined with +";
    case Takes::DiscAndType: return "the path of a disc image or folder";
    case Takes::Folder: return "the path of a folder";
    case Takes::Card: return "a card number, 0 or 1";
    case Takes::Nothing: break;
  }
  return "nothing";
}

// How many words a line with the command may have, its name included.
size_t mostWords(Takes takes) { return takes == Takes::Nothing ? 1 : takes == Takes::DiscAndType ? 3 : 2; }

// Fills the event from the arguments; returns what is not understood, empty when all is.
std::string parseArguments(Takes takes, const std::vector<std::string>& words, TimelineEvent& event) {
  switch (takes) {
    case Takes::Buttons: return parseButtons(words[1], event.buttons);
    case Takes::Card:
      if (words[1] != "0" && words[1] != "1")
        return words[0] + " takes " + firstArgument(takes) + ", not " + shown(words[1]);
      event.card = words[1] == "1";
      return {};
    case Takes::DiscAndType:
      if (int type = 0; words.size() > 2) {
        if (!parseDiscType(words[2], type)) return notUnderstood(words[2]);
        event.discType = type;
      }
      [[fallthrough]];
    case Takes::Folder: event.path = words[1]; return {};
    case Takes::Nothing: return {};
  }
  return {};
}

// Adds the events of one line's words, a command and its arguments; returns what is not
// understood, empty when the events were added.
std::string parseCommand(uint64_t frame, int line, const std::vector<std::string>& words,
                         std::vector<TimelineEvent>& events) {
  const auto found = commands().find(words[0]);
  if (found == commands().end()) return notUnderstood(words[0]);
  const Command& command = found->second;
  if (words.size() > mostWords(command.takes)) return notUnderstood(words[mostWords(command.takes)]);
  if (words.size() == 1 && command.takes != Takes::Nothing) return words[0] + " needs " + firstArgument(command.takes);
  TimelineEvent event{frame, command.kind, 0, {}, {}, 0, line};
  if (std::string problem = parseArguments(command.takes, words, event); !problem.empty()) return problem;
  events.push_back(event);
  if (words[0] == "tap") {
    event.frame += kTapFrames;
    event.kind = EventKind::Release;
    events.push_back(event);
  }
  return {};
}

}  // namespace

uint16_t buttonBit(std::string_view name) {
  static const std::map<std::string_view, uint16_t> bits = {
      {"SELECT", PAD_SELECT}, {"L3", PAD_L3},         {"R3", PAD_R3},         {"START", PAD_START},
      {"UP", PAD_UP},         {"RIGHT", PAD_RIGHT},   {"DOWN", PAD_DOWN},     {"LEFT", PAD_LEFT},
      {"L2", PAD_L2},         {"R2", PAD_R2},         {"L1", PAD_L1},         {"R1", PAD_R1},
      {"TRIANGLE", PAD_TRIANGLE}, {"CIRCLE", PAD_CIRCLE}, {"CROSS", PAD_CROSS}, {"SQUARE", PAD_SQUARE}};
  auto found = bits.find(name);
  return found == bits.end() ? 0 : found->second;
}

std::string parseTimeline(std::istream& script, std::vector<TimelineEvent>& events) {
  std::string text;
  for (int number = 1; std::getline(script, text); ++number) {
    // Editors that save UTF-8 may put a byte-order mark at the start of the file.
    if (number == 1 && text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    if (number == 1 && std::ranges::any_of(kUtf16Marks, [&](auto mark) { return text.starts_with(mark); }))
      return "the timeline is UTF-16; save it as UTF-8";
    if (const size_t comment = text.find('#'); comment != std::string::npos) text.erase(comment);
    std::istringstream line(text);
    std::vector<std::string> words;
    for (std::string word; line >> word;) words.push_back(word);
    if (words.empty()) continue;
    const std::string where = "timeline line " + std::to_string(number) + ": ";
    uint64_t frame = 0;
    if (!parseFrame(words[0], frame)) return where + "bad frame number: " + shown(words[0]);
    words.erase(words.begin());
    if (words.empty()) return where + "no command after the frame number";
    if (std::string problem = parseCommand(frame, number, words, events); !problem.empty()) return where + problem;
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const TimelineEvent& a, const TimelineEvent& b) { return a.frame < b.frame; });
  return {};
}
