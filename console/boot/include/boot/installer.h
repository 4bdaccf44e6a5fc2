// Installing one application of the install script onto memory card 1, and the file copy and
// path operations it is built from.
#pragma once

#include <cstddef>
#include <cstdint>

// copyFile results.
inline constexpr int32_t kCopyDone = 0;
inline constexpr int32_t kCopySourceMissing = -1;
inline constexpr int32_t kCopyUnwritable = -2;
inline constexpr int32_t kCopyNoSpace = -3;

// Copies the entry's start file and files to copy from root into "mc0:/BOOT/<folder>",
// records the application in record target and saves the settings. 0, or the failing copy's
// result.
int32_t installApplication(int32_t entry, const char* root, int32_t target);

// Copies one file after testing memory card 1's free space. One of the results above.
int32_t copyFile(const char* source, const char* destination);

// Append to destination (a buffer of destinationSize bytes, always ended by a zero byte) the
// characters of source before the first character c (all of them when there is none).
void appendUntil(const char* source, char c, char* destination, size_t destinationSize);
// ... the characters after the first c; all of source when c is absent or only its last
// character.
void appendAfterChar(const char* source, char c, char* destination, size_t destinationSize);
// Replaces every from in text by to.
void replaceChar(char* text, char from, char to);
