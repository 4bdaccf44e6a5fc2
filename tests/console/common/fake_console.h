// A scripted console for the shared modules' tests: the controller answers from a script, the
// card "mc0:" is a host folder, and every call is counted.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fake {

// A call told to fail: its nth call (1: the first) answers error and does nothing.
struct Fault {
  std::string call;  // "fioOpen", "fioRead", "fioWrite", "fioDread", "fileXioRemove" ...
  int nth;
  int error;
};

struct Console {
  // Controller: each padRead takes the next entry (a button word as the library reports it,
  // 0 bits held; nullopt = no data), and no data once the script is used up.
  std::deque<std::optional<uint16_t>> padReads;
  std::deque<int> padStates;  // padGetState answers; STABLE once used up
  int padStateCalls = 0;
  std::vector<int> modeTable;  // padInfoMode(…, 4, i)
  int extendedId = 1;          // padInfoMode(…, 2, 0)
  std::vector<std::pair<int, int>> mainModeCalls;

  std::vector<uint32_t> idleLoops;  // iterations of each eeIdleLoop

  int usbBind = 0;  // usb_mass_bindRpc's answer
  std::vector<int> mcInitCalls;

  std::filesystem::path card;  // the folder "mc0:/" stands for
  std::vector<std::string> opened;  // paths and flags of fioOpen calls, "path|flags"
  std::vector<std::string> removed;  // fileXioRemove and fileXioRmdir paths, in order

  std::vector<Fault> faults;
  std::map<std::string, int> calls;  // how often each file call was made
};

extern Console console;

// Starts a fresh console whose card is an empty temporary folder.
void reset();

}  // namespace fake
