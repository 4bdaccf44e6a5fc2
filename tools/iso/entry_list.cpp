#include "entry_list.h"

#include <array>
#include <cdio/iso9660.h>
#include <iterator>
#include <map>

#include "directory_record.h"
#include "iso_plugin.h"

namespace iso {
namespace {

constexpr std::uint64_t kFirstDescriptor = ISO_PVD_SECTOR;
constexpr std::uint64_t kMaxDescriptors = 64;
constexpr std::size_t kRootRecordLength = 34;  // the root record in a volume descriptor

struct PendingFolder {
    std::vector<DirectoryRecord> children;
    std::size_t next = 0;
    std::string prefix;  // the folder's own name and "\", empty for the root
};

std::uint64_t sectors_of(std::uint32_t size) { return (std::uint64_t{size} + kSectorSize - 1) / kSectorSize; }

// Finds the primary volume descriptor in the descriptor set and returns its root directory record.
std::optional<DirectoryRecord> read_root(ImageFile& image) {
    std::array<std::byte, kSectorSize> sector{};
    for (std::uint64_t lba = kFirstDescriptor; lba < kFirstDescriptor + kMaxDescriptors; ++lba) {
        if (image.read(lba, 1, sector.data()) != ReadStatus::ok) return std::nullopt;
        const auto* pvd = reinterpret_cast<const iso9660_pvd_t*>(sector.data());
        if (std::string_view(pvd->id, sizeof pvd->id) != "CD001") return std::nullopt;
        if (iso9660_get_pvd_type(pvd) == ISO_VD_END) return std::nullopt;
        if (iso9660_get_pvd_type(pvd) != ISO_VD_PRIMARY) continue;
        const auto* root = reinterpret_cast<const std::byte*>(&pvd->root_directory_record);
        std::size_t length = 0;
        auto record = decode_record(root, kRootRecordLength, length);
        if (!record || !record->is_folder) return std::nullopt;
        return record;
    }
    return std::nullopt;
}

// Reads a folder's records, sector by sector; records never cross a sector's end.
std::optional<std::vector<DirectoryRecord>> read_folder(ImageFile& image, const DirectoryRecord& folder) {
    std::vector<DirectoryRecord> children;
    std::array<std::byte, kSectorSize> sector{};
    const std::uint64_t count = sectors_of(folder.size);
    for (std::uint64_t i = 0; i < count; ++i) {
        if (image.read(folder.lba + i, 1, sector.data()) != ReadStatus::ok) return std::nullopt;
        std::size_t offset = 0;
        while (offset < kSectorSize) {
            std::size_t length = 0;
            auto record = decode_record(sector.data() + offset, kSectorSize - offset, length);
            if (length == 0) break;  // the rest of the sector is padding
            if (!record) return std::nullopt;
            if (!record->is_self_or_parent && !record->is_associated) children.push_back(std::move(*record));
            offset += length;
        }
    }
    return children;
}

// The sectors of the folders read so far, as [first, end) ranges keyed by their first sector.
class ReadExtents {
public:
    // Adds the folder's extent; false when it overlaps one read before.
    bool add(const DirectoryRecord& folder) {
        const std::uint64_t first = folder.lba;
        const std::uint64_t end = first + sectors_of(folder.size);
        if (first == end) return true;
        const auto next = ranges_.lower_bound(first);
        if (next != ranges_.end() && next->first < end) return false;
        if (next != ranges_.begin() && std::prev(next)->second > first) return false;
        ranges_.emplace(first, end);
        return true;
    }

private:
    std::map<std::uint64_t, std::uint64_t> ranges_;
};

Entry to_entry(const DirectoryRecord& record, const std::string& prefix) {
    Entry entry;
    entry.name = prefix + record.name;
    entry.lba = record.lba;
    entry.size = record.is_folder ? 0 : record.size;
    entry.is_folder = record.is_folder;
    entry.hidden = record.hidden;
    entry.dos_time = record.dos_time;
    return entry;
}

}  // namespace

ListStatus list_entries(ImageFile& image, std::vector<Entry>& entries) {
    const auto root = read_root(image);
    if (!root) return ListStatus::bad_archive;
    // Every folder sector is read once: a folder whose extent overlaps one read before (itself, an
    // ancestor or any other folder) makes the image a bad archive, so the list never holds more
    // entries than the image's directory records.
    ReadExtents read_extents;
    read_extents.add(*root);
    auto root_children = read_folder(image, *root);
    if (!root_children) return ListStatus::bad_archive;

    std::vector<PendingFolder> stack;
    stack.push_back({std::move(*root_children), 0, {}});
    while (!stack.empty()) {
        PendingFolder& top = stack.back();
        if (top.next == top.children.size()) {
            stack.pop_back();
            continue;
        }
        const DirectoryRecord record = top.children[top.next++];
        entries.push_back(to_entry(record, top.prefix));
        if (!record.is_folder) continue;
        // A folder whose name already fills the header's name field cannot name what it holds; not
        // walking it keeps a crafted deep tree from growing the names without bound.
        if (entries.back().name.size() >= sizeof(HeaderData::FileName)) continue;
        if (!read_extents.add(record)) return ListStatus::bad_archive;
        auto children = read_folder(image, record);
        if (!children) return ListStatus::bad_archive;
        stack.push_back({std::move(*children), 0, entries.back().name + "\\"});
    }
    return ListStatus::ok;
}

}  // namespace iso
