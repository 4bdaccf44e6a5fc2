// The four storage devices the programs address, with their root paths and last known state.
#pragma once

#include <cstdint>

// Device numbers, shared with the settings record and the install screen.
inline constexpr int kDeviceCard1 = 0;
inline constexpr int kDeviceCard2 = 1;
inline constexpr int kDeviceDisc = 2;
inline constexpr int kDeviceUsb = 3;
inline constexpr int kDeviceCount = 4;

// Device status values.
inline constexpr int32_t kDeviceAbsent = 0;     // no card, or USB storage not bound
inline constexpr int32_t kDevicePresent = 2;    // a PlayStation 2 card, or USB storage bound
inline constexpr int32_t kDeviceUnformatted = 3;
inline constexpr int32_t kDeviceOtherCard = 4;  // PlayStation memory card, PocketStation

struct DeviceEntry {
  char name[20];     // label; nothing reads it
  int32_t status;
  int32_t freeKB;    // kept for the memory cards only
  char root[32];     // prefix a file's path is appended to
};

// The program-wide table, indexed by device number; zero until setupDevices.
extern DeviceEntry DeviceTable[kDeviceCount];

// Fills the table, binds the USB mass-storage client and initialises the memory-card library.
// Always 0.
int setupDevices();
