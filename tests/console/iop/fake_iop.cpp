/*
 * Fake I/O-processor services. Each one appends its name and arguments to fake::iop.calls, so
 * tests can compare the exact order of calls. Each answers with a fixed value, except
 * sceCdGetDiskType, which answers the diskType that a test set.
 */
#include "fake_iop.h"

namespace fake {
Iop iop;
// constinit sets these before any dynamic initialization, so a registration made while static
// objects are being built is not overwritten afterwards.
constinit const char* declaredImage = nullptr;
constinit IopModuleEntry declaredEntry = nullptr;
}  // namespace fake

using fake::iop;

int AddDrv(IopDevice* device) {
  iop.calls.push_back(std::string("AddDrv ") + device->name);
  iop.device = device;
  return 0;
}

int DelDrv(const char* name) {
  iop.calls.push_back(std::string("DelDrv ") + name);
  return -1;
}

void sceSifInitRpc(int mode) { iop.calls.push_back("sceSifInitRpc " + std::to_string(mode)); }

int sceCdSeek(uint32_t sector) {
  iop.calls.push_back("sceCdSeek " + std::to_string(sector));
  return 1;
}

int sceCdSync(int mode) {
  iop.calls.push_back("sceCdSync " + std::to_string(mode));
  return 0;
}

int sceCdGetDiskType() {
  iop.calls.push_back("sceCdGetDiskType");
  return iop.diskType;
}

int sceCdDiskReady(int mode) {
  iop.calls.push_back("sceCdDiskReady " + std::to_string(mode));
  return 2;
}

int sceCdStop() {
  iop.calls.push_back("sceCdStop");
  return 1;
}

bool iopRegisterModuleEntry(const char* imageName, IopModuleEntry entry) {
  fake::declaredImage = imageName;
  fake::declaredEntry = entry;
  return true;
}
