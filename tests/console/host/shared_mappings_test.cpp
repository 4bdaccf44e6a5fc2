// Giving up shared mappings, as the trial load's child does: every shared mapping goes,
// however it was made and however long the listing of the mappings is, and the private
// ones stay with what they hold. Each case runs in a child process of its own.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "ee/shared_mappings.h"
#include "temp_folder.h"

namespace {

constexpr size_t kPage = 4096;

// How many mappings /proc/self/maps lists as shared.
int sharedMappings() {
  std::ifstream maps("/proc/self/maps");
  int shared = 0;
  for (std::string line; std::getline(maps, line);) {
    const size_t permissions = line.find(' ');
    if (permissions != std::string::npos && line.size() > permissions + 4 && line[permissions + 4] == 's') ++shared;
  }
  return shared;
}

// The file at path mapped with the protection, from a descriptor opened with access.
void* mapFile(const std::string& path, int access, int protection, int flags) {
  const int file = open(path.c_str(), access | O_CLOEXEC);
  void* mapping = mmap(nullptr, kPage, protection, flags, file, 0);
  close(file);
  return mapping;
}

// A System V shared memory segment attached, removed once it is no longer attached.
void* attachedSegment() {
  const int segment = shmget(IPC_PRIVATE, kPage, IPC_CREAT | 0600);
  void* attached = shmat(segment, nullptr, 0);
  shmctl(segment, IPC_RMID, nullptr);
  return attached;
}

// What the child found: 0 when every shared mapping went and the private ones kept their
// bytes, otherwise which check failed.
int dropInChild(const std::string& file, const std::string& longNamedFile, int extraShared) {
  auto* privateCopy = static_cast<char*>(mapFile(file, O_RDONLY, PROT_READ | PROT_WRITE, MAP_PRIVATE));
  auto* privateMemory =
      static_cast<char*>(mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  if (privateCopy == MAP_FAILED || privateMemory == MAP_FAILED) return 1;
  std::strcpy(privateMemory, "private");
  const void* shared[] = {
      mapFile(file, O_RDWR, PROT_READ | PROT_WRITE, MAP_SHARED),
      mapFile(file, O_RDWR, PROT_READ, MAP_SHARED),  // could be made writable
      mapFile(file, O_RDONLY, PROT_READ, MAP_SHARED),
      mapFile(longNamedFile, O_RDWR, PROT_READ | PROT_WRITE, MAP_SHARED),
      mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0),
      attachedSegment(),
  };
  for (const void* mapping : shared)
    if (mapping == MAP_FAILED) return 2;
  for (int i = 0; i < extraShared; ++i)
    if (mmap(nullptr, kPage, PROT_READ, MAP_SHARED | MAP_ANONYMOUS, -1, 0) == MAP_FAILED) return 2;
  if (sharedMappings() < static_cast<int>(std::size(shared)) + extraShared) return 3;
  if (!dropSharedMappings()) return 4;
  if (sharedMappings() != 0) return 5;
  if (std::strcmp(privateMemory, "private") != 0 || std::strncmp(privateCopy, "file", 4) != 0) return 6;
  return 0;
}

TEST(SharedMappings, AllGoAndPrivateOnesStay) {
  TempFolder files;
  const std::string file = files.write("file", "file" + std::string(kPage, '.')).string();
  // A listing line longer than most of a read of the listing.
  std::string longName;
  for (int i = 0; i < 12; ++i) longName += std::string(240, 'd' + i) + "/";
  const std::string longNamedFile = files.write(longName + "file", std::string(kPage, '.')).string();
  const struct {
    const char* what;
    int extraShared;
  } cases[] = {{"a few", 0}, {"a listing many reads long", 1000}};
  for (const auto& c : cases) {
    const pid_t child = fork();
    if (child == 0) _exit(dropInChild(file, longNamedFile, c.extraShared));
    ASSERT_GT(child, 0);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << c.what;
    EXPECT_EQ(0, WEXITSTATUS(status)) << c.what;
  }
}

}  // namespace
