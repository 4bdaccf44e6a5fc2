// The timeline script: controller buttons and media events at given frames.
//
// One event per line, "<frame> <command> [arguments]"; "#" starts a comment, and a UTF-8
// byte-order mark at the start of the script is skipped; one of UTF-16 there is refused.
// The frame is a vertical-blank number in decimal digits, at most 4294967295.
//   press B[+B...]     hold buttons from that frame on
//   release B[+B...]   let them go
//   tap B[+B...]       hold them for two frames
//   disc-insert PATH [TYPE]   put a disc (image or folder) in; TYPE as --disc-type
//   disc-eject
//   usb-insert DIR     plug a folder in as USB storage
//   usb-pull
//   card-pull N, card-insert N     take memory card N (0 or 1) out, put it back
//   pad-connect, pad-disconnect
// Buttons: SELECT L3 R3 START UP RIGHT DOWN LEFT L2 R2 L1 R1 TRIANGLE CIRCLE CROSS SQUARE.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class EventKind {
  Press,
  Release,
  DiscInsert,
  DiscEject,
  UsbInsert,
  UsbPull,
  CardPull,
  CardInsert,
  PadConnect,
  PadDisconnect
};

struct TimelineEvent {
  uint64_t frame = 0;
  EventKind kind = EventKind::Press;
  uint16_t buttons = 0;
  std::string path;
  std::optional<int> discType;
  int card = 0;  // for card events
  int line = 0;  // the script line it comes from
};

// The button's bit, or 0 for an unknown name.
uint16_t buttonBit(std::string_view name);

// Events in frame order (events of one frame keep their script order). Returns an
// error message naming the line and the word in it that is not understood, or saying that
// the script is UTF-16; empty when the script was understood.
std::string parseTimeline(std::istream& script, std::vector<TimelineEvent>& events);
