#include <disc/carried_boot.h>
#include <disc/install_boot.h>

#include <common/empty_directory.h>

#include <sdk/fileio.h>
#include <sdk/filexio.h>
#include <sdk/memcard.h>

#include <carried_assets.h>

int32_t cardFreeKB = 0;

namespace {

// Write-only, created, emptied.
constexpr int kCreateMode = FIO_WRONLY | FIO_CREAT | FIO_TRUNC;

struct InstalledFile {
  const char* path;
  const unsigned char* start;
  const uint32_t* length;
};

// Writes one carried file whole. A failed or short write, or a close that fails, leaves no
// file behind: a cut BOOT.ELF must not look installed.
int writeCarriedFile(const InstalledFile& file) {
  const int handle = fioOpen(file.path, kCreateMode);
  if (handle < 0) return handle;
  const int length = static_cast<int>(*file.length);
  int result = fioWrite(handle, file.start, length);
  if (result >= 0 && result != length) result = kInstallWriteFailed;
  const int closed = fioClose(handle);
  if (result >= 0 && closed < 0) result = closed;
  if (result >= 0) return 0;
  fileXioRemove(file.path);
  return result;
}

}  // namespace

void measureCardFree() {
  int type = 0, format = 0, result = 0;
  mcGetInfo(0, 0, &type, &cardFreeKB, &format);
  mcSync(MC_WAIT, nullptr, &result);
}

int installBoot() {
  if (emptyDirectory(kBootFolder) >= 0) fileXioRmdir(kBootFolder);
  fioMkdir(kBootFolder);
  // Measured before the old folder went, so the room it freed is not counted.
  if (cardFreeKB < kInstallRequiredKB) return kInstallNoSpace;
  const InstalledFile files[] = {{"mc0:/BOOT/icon.sys", iconSys, &iconSys_size},
                                 {"mc0:/BOOT/corvane.icn", corvaneIcn, &corvaneIcn_size},
                                 {"mc0:/BOOT/BOOT.ELF", bootElf, &bootElf_size}};
  for (const InstalledFile& file : files) {
    const int result = writeCarriedFile(file);
    if (result < 0) return result;
  }
  return 0;
}
