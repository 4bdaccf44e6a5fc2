// Remote calls to the I/O processor: the remote-call and command layers, the reboot
// of the I/O processor, the module loader and its two loader patches.
#pragma once

#include <cstdint>

void SifInitRpc(int mode);
void SifExitRpc();
void SifExitCmd();
void SifExitIopHeap();
void SifLoadFileExit();

// Reboots the I/O processor with the given module list (for example
// "rom0:UDNL rom0:EELOADCNF"). Returns nonzero when the reboot was requested.
int SifIopReset(const char* moduleList, int mode);
// 1 once the I/O processor reports that its reboot has ended (and acknowledges
// that report), else 0.
int SifIopSync();

// Loads and starts a module by path, such as "rom0:MCMAN". The result is the
// module's id, or negative when the module could not be loaded.
int SifLoadModule(const char* path, int argumentLength, const char* arguments);
// Loads and starts a module image held in main memory. The call's result is the
// module's id or negative; *moduleResult receives the module's own start result.
int SifExecModuleBuffer(void* image, uint32_t size, uint32_t argumentLength, const char* arguments,
                        int* moduleResult);

// Patches the I/O processor's module loader to accept modules from main memory.
int sbv_patch_enable_lmb();
// Removes the module loader's restriction on path prefixes.
int sbv_patch_disable_prefix_check();
