// A file system that the file server reaches by device name, and what it hands out
// for open files and folders. Results are negative errno values on failure.
#pragma once

#include <sdk/fileio.h>

#include <memory>
#include <string>
#include <vector>

class OpenFile {
 public:
  virtual ~OpenFile() = default;
  virtual int read(void* buffer, int size) = 0;
  virtual int write(const void* buffer, int size) = 0;
  virtual int seek(int offset, int whence) = 0;
};

// A folder listing taken whole when the folder is opened.
class OpenFolder {
 public:
  explicit OpenFolder(std::vector<FioDirent> entries) : entries_(std::move(entries)) {}
  // 1 with the next entry, 0 at the end.
  int next(FioDirent& entry);

 private:
  std::vector<FioDirent> entries_;
  size_t position_ = 0;
};

class Device {
 public:
  virtual ~Device() = default;
  virtual int open(const std::vector<std::string>& path, int flags, std::unique_ptr<OpenFile>& file) = 0;
  virtual int openFolder(const std::vector<std::string>& path, std::unique_ptr<OpenFolder>& folder) = 0;
  virtual int makeFolder(const std::vector<std::string>& path) = 0;
  virtual int remove(const std::vector<std::string>& path) = 0;
  virtual int removeFolder(const std::vector<std::string>& path) = 0;
};

// A device that cannot be written: every change is refused with -EROFS.
class ReadOnlyDevice : public Device {
 public:
  int makeFolder(const std::vector<std::string>&) override;
  int remove(const std::vector<std::string>&) override;
  int removeFolder(const std::vector<std::string>&) override;
};

// A file held whole in memory, read-only.
class MemoryFile : public OpenFile {
 public:
  explicit MemoryFile(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
  int read(void* buffer, int size) override;
  int write(const void* buffer, int size) override;
  int seek(int offset, int whence) override;

 private:
  std::vector<unsigned char> bytes_;
  uint64_t position_ = 0;
};

// Moves position as a seek from the start, the position or the end of a file of
// that size; the new position, or -EINVAL (before the start, unknown whence) or
// -EOVERFLOW (beyond what the result can say), position unchanged.
int seekPosition(uint64_t& position, uint64_t size, int offset, int whence);

// A listing entry with the given mode word and name.
FioDirent makeDirent(uint32_t mode, uint32_t size, const std::string& name);
