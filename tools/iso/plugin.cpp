// The exported entry points of the image-reader plugin. Only these four functions are visible.
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "entry_io.h"
#include "entry_list.h"
#include "image_file.h"
#include "iso_plugin.h"
#include "target_path.h"

// Gives each entry point C linkage and default visibility, so the builder can find it by its plain
// name.
#define ISO_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The handle that OpenArchive returns and CloseArchive deletes; it owns the open image and the
// whole entry list, which is built once at open time and never changed afterwards. `next` is the
// index that ReadHeader hands out next.
struct Archive {
    std::unique_ptr<iso::ImageFile> image;
    std::string name;
    std::vector<iso::Entry> entries;
    std::size_t next = 0;
    const iso::Entry* current = nullptr;  // the entry ReadHeader returned last, if any
};

// Only called after a failed open, so any status other than cannot_open maps to unknown_format.
int open_code(iso::OpenStatus status) {
    return status == iso::OpenStatus::cannot_open ? IsoPlugin::open_failed : IsoPlugin::unknown_format;
}

// Copies `text` into a fixed field; false when it does not fit.
template <std::size_t N>
bool copy_text(char (&field)[N], const std::string& text) {
    // A long text is cut to fit, not rejected: with N = 260, a 300-byte name copies 259 bytes plus
    // the NUL and returns false.
    const std::size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
    return text.size() < N;
}

void fill_header(HeaderData& header, const Archive& archive, const iso::Entry& entry, bool& fits) {
    // Zeroing first clears the comment fields and every unused int, and leaves no text from an
    // earlier entry.
    header = HeaderData{};
    // A cut image name is not an error; only the entry's own name decides `fits`.
    copy_text(header.ArcName, archive.name);
    fits = copy_text(header.FileName, entry.name);
    // Sizes above the field's range show as its largest value; the whole file is still extracted.
    const int size = entry.size > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(entry.size);
    header.UnpSize = size;
    header.PackSize = size;
    header.FileTime = static_cast<int>(entry.dos_time);
    header.FileAttr = (entry.is_folder ? IsoPlugin::attr_directory : IsoPlugin::attr_archive) |
                      (entry.hidden ? IsoPlugin::attr_hidden : 0);
}

// Expects archive.current to be non-null, which ProcessFile checks. Both the caller's destination
// and the entry's own name from the image must pass before anything is written; either failure
// gives create_failed.
int extract_current(Archive& archive, const char* dest_path, const char* dest_name) {
    const iso::Entry& entry = *archive.current;
    const auto target = iso::target_path(dest_path, dest_name);
    if (!target || !iso::stays_inside(entry.name)) return IsoPlugin::create_failed;
    return iso::extract_entry(*archive.image, entry, *target);
}

}  // namespace

ISO_PLUGIN_EXPORT void* ISO_PLUGIN_CALL OpenArchive(OpenArchiveData* request) {
    if (request == nullptr) return nullptr;
    // Cleared before any other check, so the caller never reads stale comment sizes unless the
    // request itself is null.
    request->CmtSize = 0;
    request->CmtState = 0;
    if (request->ArcName == nullptr) {
        request->OpenResult = IsoPlugin::open_failed;
        return nullptr;
    }
    // Catches allocation failures from building the Archive, copying the name or listing the
    // entries; the unique_ptr frees a partly built Archive on every early return.
    try {
        auto archive = std::make_unique<Archive>();
        archive->name = request->ArcName;
        iso::OpenStatus status{};
        archive->image = iso::ImageFile::open(archive->name, status);
        if (!archive->image) {
            request->OpenResult = open_code(status);
            return nullptr;
        }
        if (iso::list_entries(*archive->image, archive->entries) != iso::ListStatus::ok) {
            request->OpenResult = IsoPlugin::bad_archive;
            return nullptr;
        }
        request->OpenResult = IsoPlugin::ok;
        // From here the caller owns the Archive until it passes the handle to CloseArchive.
        return archive.release();
    } catch (const std::bad_alloc&) {
        request->OpenResult = IsoPlugin::no_memory;
        return nullptr;
    }
}

ISO_PLUGIN_EXPORT int ISO_PLUGIN_CALL ReadHeader(void* handle, HeaderData* header) {
    if (handle == nullptr || header == nullptr) return IsoPlugin::bad_archive;
    auto& archive = *static_cast<Archive*>(handle);
    // Reset first, so after end_archive or small_buffer a test or extract gets read_failed instead
    // of acting on an older entry.
    archive.current = nullptr;
    if (archive.next == archive.entries.size()) return IsoPlugin::end_archive;
    const iso::Entry& entry = archive.entries[archive.next++];
    bool fits = false;
    fill_header(*header, archive, entry, fits);
    // The entry is already consumed, because `next` has advanced, so the following call moves on
    // to the next entry.
    if (!fits) return IsoPlugin::small_buffer;
    // The pointer stays valid because `entries` is not changed after OpenArchive.
    archive.current = &entry;
    return IsoPlugin::ok;
}

ISO_PLUGIN_EXPORT int ISO_PLUGIN_CALL ProcessFile(void* handle, int operation, char* dest_path, char* dest_name) {
    if (handle == nullptr) return IsoPlugin::bad_archive;
    auto& archive = *static_cast<Archive*>(handle);
    // Skip succeeds even when no current entry exists.
    if (operation == IsoPlugin::skip) return IsoPlugin::ok;
    if (archive.current == nullptr) return IsoPlugin::read_failed;
    try {
        if (operation == IsoPlugin::test) return iso::test_entry(*archive.image, *archive.current);
        if (operation == IsoPlugin::extract) return extract_current(archive, dest_path, dest_name);
        return IsoPlugin::not_supported;
    } catch (const std::bad_alloc&) {
        return IsoPlugin::no_memory;
    }
}

ISO_PLUGIN_EXPORT int ISO_PLUGIN_CALL CloseArchive(void* handle) {
    if (handle == nullptr) return IsoPlugin::close_failed;
    delete static_cast<Archive*>(handle);
    return IsoPlugin::ok;
}

// The exports must keep the types the builder looks them up with.
static_assert(std::is_same_v<decltype(&OpenArchive), OpenArchiveProc>);
static_assert(std::is_same_v<decltype(&ReadHeader), ReadHeaderProc>);
static_assert(std::is_same_v<decltype(&ProcessFile), ProcessFileProc>);
static_assert(std::is_same_v<decltype(&CloseArchive), CloseArchiveProc>);
