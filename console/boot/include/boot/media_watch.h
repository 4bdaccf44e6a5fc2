// The media watch: memory cards, the disc drive and USB storage, looked at every 100 passes of
// the main menu.
#pragma once

#include <sdk/gskit.h>

#include <cstdint>

// Install-screen sources the poll answers with (device numbers).
inline constexpr int32_t kPollNothing = 0;

// 1 after the install screen was asked for the disc now in the drive; 0 again when the drive
// reports no disc. Starts at 0, so a disc present at start is found by the first poll.
extern int32_t cdFlag;
// 1 while the USB device present has been dealt with; 0 again when a poll finds neither an
// install script nor a start path on it. Starts at 1, so a device present at start is taken
// only after it has been pulled and inserted again.
extern int32_t usbFlag;

// Refreshes both memory cards in the device table, asks the drive for the disc type and looks
// for an install script on the disc and on USB storage. Returns 2 when the install screen must
// open for the disc, 3 for USB storage, 0 otherwise. May start the program a USB device's
// SYSTEM.CNF names through launchLoader and not return.
int32_t pollMedia(GsDriver& ctx);

// Refreshes memory card 1's status and free space alone. Always 0.
int32_t refreshCard0Status();
