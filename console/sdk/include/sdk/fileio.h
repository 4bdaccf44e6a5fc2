// File I/O through the console ROM's file server: files and folders on "rom0:",
// "mc0:", "mc1:", "cdrom0:", "mass:" and every device registered on the I/O processor.
#pragma once

#include <cstdint>

// Open flags.
inline constexpr int FIO_RDONLY = 0x0001;
inline constexpr int FIO_WRONLY = 0x0002;
inline constexpr int FIO_RDWR = 0x0003;
inline constexpr int FIO_CREAT = 0x0200;
inline constexpr int FIO_TRUNC = 0x0400;

// Seek origins.
inline constexpr int FIO_SEEK_SET = 0;
inline constexpr int FIO_SEEK_CUR = 1;
inline constexpr int FIO_SEEK_END = 2;

// Bits of FioStat::mode as directory reading reports them.
inline constexpr uint32_t FIO_MODE_FILE = 0x0010;
inline constexpr uint32_t FIO_MODE_FOLDER = 0x0020;

struct FioStat {
  uint32_t mode;
  uint32_t attributes;
  uint32_t size;
  uint8_t created[8];
  uint8_t accessed[8];
  uint8_t modified[8];
  uint32_t sizeHigh;
};

struct FioDirent {
  FioStat stat;
  char name[256];
  void* reserved;
};

// The failure of a call on a path that names nothing: no such file or folder.
inline constexpr int FIO_ENOENT = -2;

// All calls return a negative code on failure.
int fioOpen(const char* path, int flags);  // a file handle
int fioClose(int handle);
int fioRead(int handle, void* buffer, int size);          // bytes read
int fioWrite(int handle, const void* buffer, int size);   // bytes written
int fioLseek(int handle, int offset, int whence);         // the new position
int fioMkdir(const char* path);
int fioDopen(const char* path);                           // a folder handle
int fioDread(int handle, FioDirent* entry);               // 1 per entry, 0 at the end
int fioDclose(int handle);
// Drops the client of the ROM file server; the next call binds it again.
void fioExit();
