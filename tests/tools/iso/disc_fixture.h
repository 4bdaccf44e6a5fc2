// Helpers for the image-reader plugin's tests and benchmark: ISO images made by genisoimage, raw
// 2352-byte images wrapped around them, and the plugin loaded as the builder loads it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "builder_script.h"
#include "iso_plugin.h"

namespace isotest {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Temporary folders and whole-file reads and writes, as the cd-tool tests have them.
using cdtool::testing::readFile;
using cdtool::testing::TempFolder;
using cdtool::testing::writeFile;

Bytes random_bytes(std::size_t size, std::uint32_t seed);

// Runs a program with arguments (no shell); true when it exits with 0. A quiet run discards its output.
bool run(const std::vector<std::string>& argv, bool quiet = false);

// Makes an ISO 9660 image of `source` with genisoimage; `xa` adds CD-XA attributes to every record,
// `options` are further genisoimage options.
void make_iso(const fs::path& source, const fs::path& image, bool xa = false,
              const std::vector<std::string>& options = {});

enum class RawMode { mode1, mode2_form1 };

// Wraps every 2048-byte sector of an ISO image in a raw sector: sync, BCD address, mode, for Mode 2 the
// Form 1 subheader twice; EDC and ECC are left zero.
Bytes wrap_raw(const Bytes& iso, RawMode mode);

// Offset of the directory record whose identifier is `identifier` (for example "FILE.BIN;1").
std::size_t find_record(const Bytes& image, const std::string& identifier);

// The root directory's record in the volume descriptor of a 2048-byte image.
inline constexpr std::size_t kRootRecord = 16 * 2048 + 156;

// Reads and sets the extent (first sector) of the directory record at `record`.
std::uint32_t extent_of(const Bytes& image, std::size_t record);
void set_extent(Bytes& image, std::size_t record, std::uint32_t lba);
// Sets the data length of the directory record at `record`.
void set_size(Bytes& image, std::size_t record, std::uint32_t size);

// An entry name that would leave the destination, put in place of an ordinary one of the same
// length in an image holding AAAAAAAA.AAA and DATA\BBBBBBBB.BBB.
struct HostileName {
    const char* original;  // the record's identifier
    const char* hostile;   // the identifier put in its place
    const char* entry;     // the entry name the plugin then reports
};
extern const std::vector<HostileName> kHostileNames;

// The image with one record's identifier replaced by the hostile one.
Bytes with_hostile_name(const Bytes& image, const HostileName& name);

// The plugin, opened with dlopen and its entry points found by name.
class Plugin {
public:
    Plugin();
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    OpenArchiveProc open = nullptr;
    ReadHeaderProc read_header = nullptr;
    ProcessFileProc process = nullptr;
    CloseArchiveProc close = nullptr;

    // Opens an image; `result` receives OpenResult.
    void* open_image(const fs::path& image, int mode, int& result) const;
    int process_file(void* handle, int operation, const std::string& dest_path, const std::string& dest_name) const;

private:
    void* library_ = nullptr;
};

// How ProcessFile is asked to extract: as the builder does, an entry with a folder part to dest + folder
// with its leaf name and every other entry to dest with its whole name; or always to dest with the
// whole name.
enum class CallForm { builder, whole_name };

// Extracts every entry. Returns the ProcessFile code per entry name; stops at the first non-zero
// ReadHeader code, which `end_code` receives.
struct UnpackResult {
    std::vector<std::pair<std::string, int>> codes;
    int end_code = 0;
};
UnpackResult unpack(const Plugin& plugin, const fs::path& image, const fs::path& dest,
                    CallForm form = CallForm::builder);

}  // namespace isotest
