#include "run/timeline.h"

#include <sdk/pad.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

namespace {

constexpr uint64_t kTapFrames = 2;
// The last frame a line may name: frame numbers fit in 32 bits, over two years of fields.
constexpr uint64_t kLastFrame = 0xFFFFFFFF;

// Button names joined by "+"; every part must name a button.
bool parseButtons(std::string_view text, uint16_t& buttons) {
  buttons = 0;
  for (;;) {
    const size_t plus = text.find('+');
    const uint16_t bit = buttonBit(text.substr(0, plus));
    if (bit == 0) return false;
    buttons |= bit;
    if (plus == std::string_view::npos) return true;
    text.remove_prefix(plus + 1);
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

// Parses the command and arguments of one line into events; false when malformed.
bool parseCommand(uint64_t frame, std::istringstream& line, std::vector<TimelineEvent>& events) {
  std::string command, argument, extra;
  line >> command >> argument >> extra;
  std::string rest;
  if (line >> rest) return false;
  static const std::map<std::string, EventKind> bare = {{"disc-eject", EventKind::DiscEject},
                                                        {"usb-pull", EventKind::UsbPull},
                                                        {"pad-connect", EventKind::PadConnect},
                                                        {"pad-disconnect", EventKind::PadDisconnect}};
  if (auto found = bare.find(command); found != bare.end()) {
    if (!argument.empty()) return false;
    events.push_back({frame, found->second, 0, {}, {}});
    return true;
  }
  if (command == "press" || command == "release" || command == "tap") {
    uint16_t buttons = 0;
    if (!extra.empty() || !parseButtons(argument, buttons)) return false;
    const EventKind kind = command == "release" ? EventKind::Release : EventKind::Press;
    events.push_back({frame, kind, buttons, {}, {}});
    if (command == "tap") events.push_back({frame + kTapFrames, EventKind::Release, buttons, {}, {}});
    return true;
  }
  if (command == "disc-insert" && !argument.empty()) {
    TimelineEvent event{frame, EventKind::DiscInsert, 0, argument, {}};
    int type = 0;
    if (!extra.empty()) {
      if (!parseDiscType(extra, type)) return false;
      event.discType = type;
    }
    events.push_back(event);
    return true;
  }
  if ((command == "card-pull" || command == "card-insert") && (argument == "0" || argument == "1") && extra.empty()) {
    TimelineEvent event{frame, command == "card-pull" ? EventKind::CardPull : EventKind::CardInsert, 0, {}, {}};
    event.card = argument == "1";
    events.push_back(event);
    return true;
  }
  if (command == "usb-insert" && !argument.empty() && extra.empty()) {
    events.push_back({frame, EventKind::UsbInsert, 0, argument, {}});
    return true;
  }
  return false;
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
    if (const size_t comment = text.find('#'); comment != std::string::npos) text.erase(comment);
    std::istringstream line(text);
    std::string frameText;
    if (!(line >> frameText)) continue;
    uint64_t frame = 0;
    if (!parseFrame(frameText, frame)) return "timeline line " + std::to_string(number) + ": bad frame number";
    if (!parseCommand(frame, line, events)) return "timeline line " + std::to_string(number) + ": not understood";
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const TimelineEvent& a, const TimelineEvent& b) { return a.frame < b.frame; });
  return {};
}
