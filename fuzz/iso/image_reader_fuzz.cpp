// The image-reader plugin on a crafted image: every entry is listed and tested, then every entry
// is extracted into a scratch folder that is emptied after each input.
//
// Input: one layout byte, then the image from sector 16 on (sectors 0 to 15 are blank).
// Layout 0: 2048-byte sectors; 1: each 2048 bytes wrapped in a raw Mode 2 Form 1 sector;
// 2: raw 2352-byte frames as given.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "iso_plugin.h"

extern "C" {
void* OpenArchive(OpenArchiveData* request);
int ReadHeader(void* handle, HeaderData* header);
int ProcessFile(void* handle, int operation, char* dest_path, char* dest_name);
int CloseArchive(void* handle);
}

namespace {

constexpr std::size_t kSector = 2048;
constexpr std::size_t kFrame = 2352;
constexpr std::size_t kBlankSectors = 16;

// A raw Mode 2 Form 1 frame around up to 2048 bytes of user data.
std::array<std::uint8_t, kFrame> raw_sector(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, kFrame> frame{};
    std::memset(frame.data() + 1, 0xFF, 10);
    frame[15] = 2;
    frame[18] = frame[22] = 0x08;  // data, Form 1
    std::memcpy(frame.data() + 24, data, size);
    return frame;
}

// Writes the image the input describes into `fd`, which starts empty; false when it cannot.
bool write_image(int fd, const std::uint8_t* data, std::size_t size) {
    const unsigned layout = size > 0 ? data[0] % 3 : 0;
    if (size > 0) ++data, --size;
    off_t at = static_cast<off_t>(kBlankSectors * (layout == 0 ? kSector : kFrame));
    if (ftruncate(fd, at) != 0) return false;  // the blank sectors read as zeros
    if (layout != 1) return pwrite(fd, data, size, at) == static_cast<ssize_t>(size);
    for (std::size_t used = 0; used < size; used += kSector, at += kFrame) {
        const auto frame = raw_sector(data + used, std::min(kSector, size - used));
        if (pwrite(fd, frame.data(), frame.size(), at) != static_cast<ssize_t>(frame.size())) return false;
    }
    return true;
}

// The image lives in a memory file, reached through its /proc path like any image file.
struct Scratch {
    int fd = memfd_create("image", 0);
    std::string image_path = "/proc/self/fd/" + std::to_string(fd);
    std::filesystem::path dest = std::filesystem::temp_directory_path() / ("image-reader-fuzz-" + std::to_string(getpid()));
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

void walk(Scratch& s, int mode, int operation) {
    OpenArchiveData request{};
    request.ArcName = s.image_path.data();
    request.OpenMode = mode;
    void* handle = OpenArchive(&request);
    if (handle == nullptr) return;
    std::string dest = s.dest.string();
    HeaderData header{};
    while (ReadHeader(handle, &header) == IsoPlugin::ok) ProcessFile(handle, operation, dest.data(), header.FileName);
    CloseArchive(handle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scratch& s = scratch();
    if (ftruncate(s.fd, 0) != 0 || !write_image(s.fd, data, size)) return 0;
    std::filesystem::create_directories(s.dest);
    walk(s, IsoPlugin::open_list, IsoPlugin::test);
    walk(s, IsoPlugin::open_extract, IsoPlugin::extract);
    std::filesystem::remove_all(s.dest);
    return 0;
}
