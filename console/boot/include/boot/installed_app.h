// Reading the text fields of an installed-application record no further than the field, and
// the folder rule every deletion under "mc0:/BOOT" follows.
#pragma once

#include <common/settings.h>

#include <cstddef>
#include <cstring>

// Copies a record's text field into out as a zero-ended text: up to the field's first zero
// byte, or the whole field when a damaged record leaves it without one.
template <size_t N>
void fieldText(const char (&field)[N], char (&out)[N + 1]) {
  const size_t length = strnlen(field, N);
  std::memcpy(out, field, length);
  out[length] = 0;
}

// The installed application at index, or nullptr when index is not below installedCount.
const InstalledApp* installedApp(int index);

// Whether name may stand for an application folder directly under "mc0:/BOOT": not empty, not
// "." or "..", and without a device or folder separator, so that deleting it can never reach
// "mc0:/BOOT" itself or anything outside it.
bool isPlainFolderName(const char* name);
