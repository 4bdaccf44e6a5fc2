// Read access to a disc image's logical sectors: 2048-byte ISO images and raw 2352-byte images
// (Mode 1 and Mode 2 Form 1), whose 2048 user bytes are taken out of each raw sector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace iso {

enum class ReadStatus { ok, io_error, bad_sector };

enum class OpenStatus { ok, cannot_open, unknown_format };

inline constexpr std::size_t kSectorSize = 2048;

class ImageFile {
public:
    ~ImageFile();
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    // Opens the image and tells its sector layout from the volume descriptor at sector 16.
    static std::unique_ptr<ImageFile> open(const std::string& path, OpenStatus& status);

    // Number of whole logical sectors in the image.
    std::uint64_t sector_count() const { return sector_count_; }

    // Reads `count` logical sectors from `lba` into `out` (count * 2048 bytes). A sector past the end of
    // the image is an I/O error; a raw sector without a valid sync, mode or form is a bad sector.
    ReadStatus read(std::uint64_t lba, std::size_t count, std::byte* out);

private:
    ImageFile(int fd, std::size_t frame_size, std::uint64_t sector_count);

    ReadStatus read_raw(std::uint64_t lba, std::size_t count, std::byte* out);
    bool read_frames(std::uint64_t first_frame, std::size_t frames, std::byte* out) const;

    int fd_;
    std::size_t frame_size_;
    std::uint64_t sector_count_;
    std::unique_ptr<std::byte[]> raw_buffer_;
    std::size_t raw_frames_ = 0;  // frames raw_buffer_ holds
};

}  // namespace iso
