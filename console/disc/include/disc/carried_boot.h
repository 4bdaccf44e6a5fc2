// The boot program the disc program carries: its self-unpacking image, written unchanged as
// "mc0:/BOOT/BOOT.ELF" (followed by its length word, like every carried file).
#pragma once

#include <sdk/carried.h>

CARRIED_FILE(bootElf);
