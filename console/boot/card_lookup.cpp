/*
 * Tells whether a card file or folder is there, missing or unknown, from a size read or a folder
 * open.
 */
#include <boot/card_lookup.h>
#include <boot/installer.h>

#include <sdk/fileio.h>

namespace {

CardLookup lookupOf(int result) {
  if (result >= 0) return kCardThere;
  return result == FIO_ENOENT ? kCardMissing : kCardUnknown;
}

}  // namespace

CardLookup lookUpCardFile(const char* path, int32_t& size) { return lookupOf(fileSize(path, size)); }

CardLookup lookUpCardFolder(const char* path) {
  const int folder = fioDopen(path);
  // The folder is opened only to test it, so it is closed at once.
  if (folder >= 0) fioDclose(folder);
  return lookupOf(folder);
}
