// Stand-in for the simulated console until it is there: every call answers as a
// console with nothing attached would, so programs and tests link and run.
#include <sdk/cdfs.h>
#include <sdk/fileio.h>
#include <sdk/filexio.h>
#include <sdk/gskit.h>
#include <sdk/hardware.h>
#include <sdk/iop.h>
#include <sdk/kernel.h>
#include <sdk/memcard.h>
#include <sdk/pad.h>
#include <sdk/sif.h>
#include <sdk/usbmass.h>

void FlushCache(int) {}
// Answers as a kernel that refuses the hand-over, so the caller keeps running after the call;
// unpackProgram then returns -1.
int ExecPS2(void*, void*, int, char**) { return -1; }
// Returns at once, so busy waits built from it take no time.
void eeIdleLoop(uint32_t) {}

void SifInitRpc(int) {}
void SifExitRpc() {}
void SifExitCmd() {}
void SifExitIopHeap() {}
void SifLoadFileExit() {}
// Both report success: the reboot counts as requested, and a loop polling SifIopSync ends at its
// first poll.
int SifIopReset(const char*, int) { return 1; }
int SifIopSync() { return 1; }
// Module loading always fails with a negative result; SifExecModuleBuffer leaves *moduleResult
// untouched.
int SifLoadModule(const char*, int, const char*) { return -1; }
int SifExecModuleBuffer(void*, uint32_t, uint32_t, const char*, int*) { return -1; }
int sbv_patch_enable_lmb() { return 0; }
int sbv_patch_disable_prefix_check() { return 0; }

int fioOpen(const char*, int) { return -1; }
int fioClose(int) { return -1; }
int fioRead(int, void*, int) { return -1; }
int fioWrite(int, const void*, int) { return -1; }
int fioLseek(int, int, int) { return -1; }
int fioMkdir(const char*) { return -1; }
int fioDopen(const char*) { return -1; }
int fioDread(int, FioDirent*) { return -1; }
int fioDclose(int) { return -1; }
void fioExit() {}
int fileXioRemove(const char*) { return -1; }
int fileXioRmdir(const char*) { return -1; }

int mcInit(int) { return 0; }
// Reports no card and returns 0, meaning the operation was started.
int mcGetInfo(int, int, int* type, int* freeKB, int* formatted) {
  *type = MC_CARD_NONE;
  *freeKB = 0;
  *formatted = 0;
  return 0;
}
int mcSync(int, int*, int* result) {
  // -10 is below -2, which mcSync's rules read as no card; a null result pointer is skipped.
  if (result) *result = -10;
  return 1;
}

int padInit(int) { return 1; }
// Returning 0 means the port was not opened, so the library never takes over the port buffer.
int padPortOpen(int, int, void*) { return 0; }
int padPortClose(int, int) { return 1; }
int padGetState(int, int) { return PAD_STATE_DISCONNECT; }
int padRead(int, int, PadButtonStatus*) { return 0; }
int padInfoMode(int, int, int, int) { return 0; }
int padSetMainMode(int, int, int, int) { return 0; }

// Returns -1 (not bound) at once, without the attempts and pauses.
int usb_mass_bindRpc() { return -1; }
int CDVD_Init() { return 0; }
void CDVD_FlushCache() {}

// The vertical-sync flag always reads as set, so a wait for vertical blank ends at once; hwWrite64
// ignores the clearing write, so the flag stays set. Every other address reads 0.
uint64_t hwRead64(uint32_t address) { return address == GS_CSR_ADDRESS ? GS_CSR_VSINT : 0; }
void hwWrite64(uint32_t, uint64_t) {}
uint8_t hwRead8(uint32_t) { return 0; }
// No range counts as main memory, so unpack() yields nullptr and unpackProgram reports a damaged
// program.
void* mainMemory(uint32_t, uint32_t) { return nullptr; }

void GsPipe::setDepthTest(int) {}
void GsPipe::rectFlat(int, int, int, int, uint32_t, uint32_t) {}
void GsPipe::rectLine(int, int, int, int, uint32_t, uint32_t) {}
void GsPipe::rectTexture(int, int, int, int, int, int, int, int, uint32_t, uint32_t) {}
void GsPipe::textureUpload(uint32_t, int, int, int, int, const void*, int, int) {}
void GsPipe::textureSelect(uint32_t, int, int, int, int, uint32_t, int, int, int) {}
void GsPipe::flush() {}
GsDriver::GsDriver() = default;
void GsDriver::setDisplayMode(int, int, int, int, int, int, int, int, int, int) {}
uint32_t GsDriver::textureBufferBase() const { return 0; }
void GsDriver::drawBufferComplete() {}
void GsDriver::displayNextBuffer() {}
void GsDriver::drawNextBuffer() {}
// Only the driver and data pointers are kept; upload and print draw nothing.
void GsFont::attach(GsDriver& driver, const void* bfntData) {
  driver_ = &driver;
  data_ = bfntData;
}
void GsFont::upload(const void*, uint32_t, int, int, int) {}
void GsFont::print(int, int, int, uint32_t, uint32_t, int, const char*) {}

int AddDrv(IopDevice*) { return 0; }
int DelDrv(const char*) { return 0; }
void sceSifInitRpc(int) {}
int sceCdSeek(uint32_t) { return 1; }
int sceCdSync(int) { return 0; }
int sceCdGetDiskType() { return 0; }
// 2 means ready, so a mode-0 wait returns immediately.
int sceCdDiskReady(int) { return 2; }
int sceCdStop() { return 1; }
// The entry is never stored, so it never runs.
bool iopRegisterModuleEntry(const char*, IopModuleEntry) { return true; }
