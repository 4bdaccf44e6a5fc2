#include "entry_io.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "iso_plugin.h"
#include "rooted_place/rooted_place.h"

namespace iso {
namespace {

// Sectors read per step: large contiguous reads keep extraction close to plain copying speed.
constexpr std::size_t kBatchSectors = 512;

using Sink = std::function<int(const std::byte* data, std::size_t size)>;

int read_code(ReadStatus status) {
    return status == ReadStatus::bad_sector ? IsoPlugin::bad_data : IsoPlugin::read_failed;
}

// Passes the entry's bytes to `sink` in large pieces; stops at the first code that is not ok.
int stream_entry(ImageFile& image, const Entry& entry, const Sink& sink) {
    std::uint64_t left = entry.size;
    const auto batch = static_cast<std::size_t>(std::min<std::uint64_t>(kBatchSectors, (left + kSectorSize - 1) / kSectorSize));
    const auto buffer = std::make_unique_for_overwrite<std::byte[]>(batch * kSectorSize);
    std::uint64_t lba = entry.lba;
    while (left > 0) {
        const auto sectors = static_cast<std::size_t>(std::min<std::uint64_t>(batch, (left + kSectorSize - 1) / kSectorSize));
        const ReadStatus status = image.read(lba, sectors, buffer.get());
        if (status != ReadStatus::ok) return read_code(status);
        const std::size_t bytes = static_cast<std::size_t>(std::min<std::uint64_t>(left, sectors * kSectorSize));
        if (const int code = sink(buffer.get(), bytes); code != IsoPlugin::ok) return code;
        left -= bytes;
        lba += sectors;
    }
    return IsoPlugin::ok;
}

bool write_all(int fd, const std::byte* data, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

int make_folder(int parent, const char* name) {
    struct stat st {};
    if (::mkdirat(parent, name, 0777) == 0) return IsoPlugin::ok;
    if (errno == EEXIST && ::fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
        return IsoPlugin::ok;
    return IsoPlugin::create_failed;
}

int write_file(ImageFile& image, const Entry& entry, int parent, const char* name) {
    const int fd = corvane::create_regular_file(parent, name);
    if (fd < 0) return IsoPlugin::create_failed;
    int code = stream_entry(image, entry, [fd](const std::byte* data, std::size_t size) {
        return write_all(fd, data, size) ? IsoPlugin::ok : IsoPlugin::write_failed;
    });
    if (::close(fd) != 0 && code == IsoPlugin::ok) code = IsoPlugin::close_failed;
    // A half-written file would pass for the entry: remove it.
    if (code != IsoPlugin::ok) ::unlinkat(parent, name, 0);
    return code;
}

}  // namespace

int test_entry(ImageFile& image, const Entry& entry) {
    if (entry.is_folder) return IsoPlugin::ok;
    return stream_entry(image, entry, [](const std::byte*, std::size_t) { return IsoPlugin::ok; });
}

// The entry's place is found below the caller's folder, each link on the way and in the entry's own
// place followed only while it stays inside that folder, so that no write leaves it.
int extract_entry(ImageFile& image, const Entry& entry, const TargetPath& target) {
    const auto place = corvane::RootedPlace::find(target.folder, target.parts, corvane::LastName::followed);
    if (!place.found()) return IsoPlugin::create_failed;
    if (entry.is_folder) return make_folder(place.folder(), place.leaf());
    return write_file(image, entry, place.folder(), place.leaf());
}

}  // namespace iso
