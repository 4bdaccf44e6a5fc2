// The command line that every console program built for the PC accepts.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

enum class CardKind { Ps2, Absent, Unformatted, Ps1, PocketStation };

struct CardCondition {
  CardKind kind = CardKind::Ps2;
  std::optional<int> freeKB;  // free kilobytes at start: a nearly full card, or above the empty figure a larger one
};

// Free kilobytes of an empty card of that kind: 8000 on a PlayStation 2 card, 120 (15 blocks
// of 8 KB) on a PlayStation memory card or a PocketStation.
int emptyCardKB(CardKind kind);

enum class PadKind { DualShock, Digital, None };
enum class DisplayChoice { Auto, Headless, Window };

struct ConsoleOptions {
  std::string stateFolder = "console-state";
  std::string disc;            // image or folder in the drive at start; empty: no disc
  int discType = 0x12;         // the drive's type code for an inserted disc
  std::string usb;             // folder plugged in as USB storage at start; empty: none
  char region = 'E';           // the ROM version's region letter
  CardCondition cards[2];
  PadKind pad = PadKind::DualShock;
  std::string timeline;        // script file; empty: none
  DisplayChoice display = DisplayChoice::Auto;
  std::optional<uint64_t> frameLimit;
  std::set<uint64_t> snapshots;
  std::string snapshotFolder = ".";
};

std::string usageText(const std::string& program);

// Fills options from the arguments after the program name. Returns an error
// message, empty when the line was understood; helpWanted is set for --help.
std::string parseOptions(int argc, const char* const* argv, ConsoleOptions& options, bool& helpWanted);
