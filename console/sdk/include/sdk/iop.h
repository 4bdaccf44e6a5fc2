// I/O-processor side: the I/O manager's device records and their registration, the
// disc drive manager's commands and the remote-call layer, as a module imports them;
// and the declaration of a module's entry under the name its image carries.
#pragma once

#include <cstdint>

struct IopDevice;

// The I/O manager's record of one open file or folder on a device.
struct IopFile {
  int mode;
  int unit;
  IopDevice* device;
  void* privateData;
};

// The I/O manager's 17 device operations, in its order. Results are negative on
// failure; an open's non-negative result makes a file handle.
struct IopDeviceOps {
  int (*init)(IopDevice* device);
  int (*deinit)(IopDevice* device);
  int (*format)(IopFile* file);
  int (*open)(IopFile* file, const char* name, int mode);
  int (*close)(IopFile* file);
  int (*read)(IopFile* file, void* buffer, int size);
  int (*write)(IopFile* file, void* buffer, int size);
  int (*lseek)(IopFile* file, int offset, int whence);
  int (*ioctl)(IopFile* file, int command, void* argument);
  int (*remove)(IopFile* file, const char* name);
  int (*mkdir)(IopFile* file, const char* name);
  int (*rmdir)(IopFile* file, const char* name);
  int (*dopen)(IopFile* file, const char* name);
  int (*dclose)(IopFile* file);
  int (*dread)(IopFile* file, void* entry);
  int (*getstat)(IopFile* file, const char* name, void* stat);
  int (*chstat)(IopFile* file, const char* name, void* stat, unsigned int mask);
};

// Device types.
inline constexpr unsigned int IOP_DEVICE_FILESYSTEM = 0x10;

// The I/O manager's device record.
struct IopDevice {
  const char* name;
  unsigned int type;
  unsigned int version;
  const char* description;
  IopDeviceOps* ops;
};

// ioman: registers a device (its open calls then reach it as "name:...") and
// removes a registration by name. 0 on success, negative on failure.
int AddDrv(IopDevice* device);
int DelDrv(const char* name);

// sifcmd: initialises the remote-call layer.
void sceSifInitRpc(int mode);

// cdvdman: disc drive commands.
int sceCdSeek(uint32_t sector);        // starts a seek; 1 when the command was accepted
int sceCdSync(int mode);               // mode 0 waits for the running command to end
int sceCdGetDiskType();                // the drive's disc type code (0 no disc)
int sceCdDiskReady(int mode);          // mode 0 waits until the drive is ready; 2 ready
int sceCdStop();                       // stops the disc without waiting; 1 when accepted

// A module's entry, called once by the module loader when the module's image is
// loaded; its result 0 keeps the module resident.
using IopModuleEntry = int (*)(int argc, char** argv);

// Makes entry the code that runs when an image tagged with imageName (see
// module_image.h) is loaded. Used through IOP_MODULE_ENTRY at namespace scope;
// returns true.
bool iopRegisterModuleEntry(const char* imageName, IopModuleEntry entry);

#define IOP_MODULE_ENTRY(imageName, entry) \
  [[maybe_unused]] static const bool iopModuleEntryRegistered_##entry = iopRegisterModuleEntry(imageName, entry)
