#include "image_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace iso {
namespace {

constexpr std::size_t kRawFrameSize = 2352;
constexpr std::uint64_t kDescriptorSector = 16;
// Raw sectors are read this many at a time, so long extents become few large reads.
constexpr std::size_t kRawBatch = 448;
constexpr std::array<unsigned char, 12> kSync{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// Offset of the 2048 user bytes in a raw sector, or 0 when it is no Mode 1 or Mode 2 Form 1 sector.
std::size_t user_data_offset(const std::byte* frame) {
    if (std::memcmp(frame, kSync.data(), kSync.size()) != 0) return 0;
    const auto mode = static_cast<unsigned char>(frame[15]);
    if (mode == 1) return 16;
    const auto submode = static_cast<unsigned char>(frame[18]);
    if (mode == 2 && (submode & 0x20) == 0) return 24;
    return 0;
}

bool is_volume_descriptor(const std::byte* data) {
    return std::memcmp(data + 1, "CD001", 5) == 0;
}

}  // namespace

ImageFile::ImageFile(int fd, std::size_t frame_size, std::uint64_t sector_count)
    : fd_(fd), frame_size_(frame_size), sector_count_(sector_count) {}

ImageFile::~ImageFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<ImageFile> ImageFile::open(const std::string& path, OpenStatus& status) {
    // Opened without waiting, so that a FIFO or a device is refused instead of blocking the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        if (fd >= 0) ::close(fd);
        status = OpenStatus::cannot_open;
        return nullptr;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // Raw layout first: its sector 16 starts with a sync pattern that no ISO image has at that offset.
    for (const std::size_t frame : {kRawFrameSize, kSectorSize}) {
        std::unique_ptr<ImageFile> image(new ImageFile(fd, frame, size / frame));
        std::array<std::byte, kSectorSize> sector{};
        if (image->read(kDescriptorSector, 1, sector.data()) == ReadStatus::ok && is_volume_descriptor(sector.data())) {
            status = OpenStatus::ok;
            return image;
        }
        image->fd_ = -1;  // the descriptor stays open for the next layout
    }
    ::close(fd);
    status = OpenStatus::unknown_format;
    return nullptr;
}

ReadStatus ImageFile::read(std::uint64_t lba, std::size_t count, std::byte* out) {
    if (lba > sector_count_ || count > sector_count_ - lba) return ReadStatus::io_error;
    if (frame_size_ == kRawFrameSize) return read_raw(lba, count, out);
    return read_frames(lba, count, out) ? ReadStatus::ok : ReadStatus::io_error;
}

// The frame buffer grows to the largest batch asked for, so reading folders one sector at a time
// never claims room for a whole batch.
ReadStatus ImageFile::read_raw(std::uint64_t lba, std::size_t count, std::byte* out) {
    if (const std::size_t frames = std::min(count, kRawBatch); frames > raw_frames_) {
        raw_buffer_ = std::make_unique_for_overwrite<std::byte[]>(frames * kRawFrameSize);
        raw_frames_ = frames;
    }
    while (count > 0) {
        const std::size_t batch = std::min(count, kRawBatch);
        if (!read_frames(lba, batch, raw_buffer_.get())) return ReadStatus::io_error;
        for (std::size_t i = 0; i < batch; ++i) {
            const std::byte* frame = raw_buffer_.get() + i * kRawFrameSize;
            const std::size_t offset = user_data_offset(frame);
            if (offset == 0) return ReadStatus::bad_sector;
            std::memcpy(out, frame + offset, kSectorSize);
            out += kSectorSize;
        }
        lba += batch;
        count -= batch;
    }
    return ReadStatus::ok;
}

// Reads whole frames as they lie in the file, retrying short reads and interruptions.
bool ImageFile::read_frames(std::uint64_t first_frame, std::size_t frames, std::byte* out) const {
    std::size_t left = frames * frame_size_;
    auto offset = static_cast<off_t>(first_frame * frame_size_);
    while (left > 0) {
        const ssize_t got = ::pread(fd_, out, left, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        offset += got;
        left -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace iso
