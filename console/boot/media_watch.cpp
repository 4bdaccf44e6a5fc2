#include <boot/disc_drive.h>
#include <boot/launch.h>
#include <boot/media_watch.h>
#include <boot/system_cnf.h>

#include <common/devices.h>

#include <sdk/fileio.h>
#include <sdk/memcard.h>

int32_t cdFlag = 0;
int32_t usbFlag = 1;

namespace {

// The card's status in the device table from the card library's answer; a type the library
// does not name leaves it as it was.
void refreshCard(int port) {
  DeviceEntry& entry = DeviceTable[port];
  int type = -1;
  int formatted = 1;
  mcGetInfo(port, 0, &type, &entry.freeKB, &formatted);
  int command = 0;
  int result = 0;
  mcSync(MC_WAIT, &command, &result);
  if (type == MC_CARD_NONE) entry.status = kDeviceAbsent;
  if (type == MC_CARD_PS2) entry.status = kDevicePresent;
  if (type == MC_CARD_PS1 || type == MC_CARD_POCKETSTATION) entry.status = kDeviceOtherCard;
  if (formatted == 0) entry.status = kDeviceUnformatted;
}

bool isPlayStationDisc(int type) { return type >= kDiscTypeFirstPlayStation && type <= kDiscTypeLastPlayStation; }

bool fileOpens(const char* path) {
  const int file = fioOpen(path, FIO_RDONLY);
  if (file < 0) return false;
  fioClose(file);
  return true;
}

// A PlayStation disc with an install script, taken once until the drive reports no disc.
bool newInstallDisc() {
  const int type = discType();
  if (type == kDiscTypeNone && cdFlag == 1) cdFlag = 0;
  if (cdFlag != 0) return false;
  stopDisc();
  if (!isPlayStationDisc(type)) return false;
  waitDiscReady();
  if (!fileOpens("cdrom0:\\INSTALL.DAT")) return false;
  cdFlag = 1;
  return true;
}

}  // namespace

int32_t refreshCard0Status() {
  refreshCard(kDeviceCard1);
  return 0;
}

int32_t pollMedia(GsDriver& ctx) {
  refreshCard(kDeviceCard1);
  refreshCard(kDeviceCard2);
  if (newInstallDisc()) return kDeviceDisc;
  // USB storage: an install script wins over SYSTEM.CNF, and each is taken once per insertion.
  const bool installScript = fileOpens("mass:/INSTALL.DAT");
  if (installScript && usbFlag == 0) {
    usbFlag = 1;
    return kDeviceUsb;
  }
  char path[kSystemCnfPathSize];
  const int32_t kind = readSystemCnf(path);
  const bool startPath = kind == 1 || kind == 2;
  if (startPath && usbFlag == 0) {
    usbFlag = 1;
    launchLoader(ctx, path, path);  // comes back only when the starter cannot be started
  }
  if (usbFlag == 1 && !installScript) usbFlag = startPath ? 1 : 0;
  return kPollNothing;
}
