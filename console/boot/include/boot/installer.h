// Installing one application of the install script onto memory card 1, and the file copy and
// path operations it is built from.
#pragma once

#include <cstddef>
#include <cstdint>

// copyFile results.
inline constexpr int32_t kCopyDone = 0;
inline constexpr int32_t kCopySourceMissing = -1;  // the source could not be opened or read
inline constexpr int32_t kCopyUnwritable = -2;     // the destination could not be created or written
inline constexpr int32_t kCopyNoSpace = -3;        // not smaller than memory card 1's free space

// Bytes moved per read and write; a larger file is copied in pieces of this size.
inline constexpr int kCopyBlockSize = 1 << 20;

struct ScriptEntry;

// Whether an entry can be installed, before anything is written: 0, kStatusTooManyFiles for more
// files to copy than the table holds, kCopySourceMissing when a path of the entry was cut to fit
// the script table (the source it names cannot be known), or kCopyUnwritable when a path of the
// entry leaves its application folder, the folder part is empty, "." or "..", it names one of
// the boot program's own files in mc0:/BOOT (exactly, as the card compares names), or the
// folder or the start file's name is longer than its field of the installed-application record
// holds.
int32_t checkScriptEntry(const ScriptEntry& entry);

// Copies the entry's start file and files to copy from root into "mc0:/BOOT/<folder>",
// records the application in record target and saves the settings. 0, or the failing copy's
// result, or kCopyUnwritable when the settings cannot be saved (the record and the settings
// file are then put back), before anything is written when the settings file could not be read
// at start-up or a look at the card cannot tell whether it holds a name the install writes.
// The files that free room are written first, so an entry that fits as a whole never runs out
// of room part way. After a failure part way the files the install
// created are deleted again; the files it replaced stay replaced. An entry that
// checkScriptEntry refuses fails with its refusal, a target outside the record table with
// kCopyUnwritable, a source that does not open with kCopySourceMissing, a card path where the
// copy could not make its file with kCopyUnwritable, and an entry whose
// files together need more than memory card 1's free space, less the installed files they
// replace, or with a file that copyFile's space test refuses, with kCopyNoSpace, before
// anything is written.
int32_t installApplication(int32_t entry, const char* root, int32_t target);

// Copies one file after testing memory card 1's free space (its free kilobytes times 1000).
// One of the results above.
int32_t copyFile(const char* source, const char* destination);
// copyFile's space test: whether a file of size bytes is smaller than memory card 1's free
// kilobytes, as last measured, times 1000.
bool passesSpaceTest(int32_t size);
// The size of a file that opens and says its size, as copyFile needs a source: kCopyDone, the
// open's failure (FIO_ENOENT when nothing has the name), or kCopySourceMissing when it cannot
// say its size. Nothing is written.
int32_t fileSize(const char* path, int32_t& size);

// Append to destination (a buffer of destinationSize bytes, always ended by a zero byte) the
// characters of source before the first character c (all of them when there is none).
void appendUntil(const char* source, char c, char* destination, size_t destinationSize);
// ... the characters after the first c; all of source when c is absent or only its last
// character.
void appendAfterChar(const char* source, char c, char* destination, size_t destinationSize);
// Replaces every from in text by to.
void replaceChar(char* text, char from, char to);

// Whether a script path lies inside the application folder `folder`: parts separated by "\" or
// "/", the first one `folder`, then at least one more, each a plain folder name.
bool isInsideApplicationFolder(const char* path, const char* folder);
