/*
 * Builds inputs for the image-reader plugin's tests: random file contents, ISO images made by
 * running genisoimage as a child process, raw 2352-byte frames wrapped around them, and edits made
 * in place to directory records. Those edits first locate a record by searching for its identifier
 * with find_record, then write at fixed offsets from the record's start. Plugin loads the shared
 * library and resolves four entry points by name. unpack drives them in order: open, then a loop
 * of read_header and process_file, then close.
 */
#include "disc_fixture.h"

#include <algorithm>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

// Declared so the child gets this process's own environment.
extern char** environ;

namespace isotest {

// Each byte is the low 8 bits of one generator output, so the same size and seed always give the
// same bytes and a later call can rebuild the expected content.
Bytes random_bytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 generator(seed);
    Bytes bytes(size);
    std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<unsigned char>(generator()); });
    return bytes;
}

bool run(const std::vector<std::string>& argv, bool quiet) {
    std::vector<char*> args;
    // The pointers point into the strings of argv, so argv must outlive the spawn; the cast is
    // only there because posix_spawn takes char* const[].
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    // Order matters: fd 1 is opened on /dev/null first, then dup2(1, 2) makes stderr a copy of it,
    // so both outputs are discarded.
    if (quiet) {
        ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t pid = 0;
    // posix_spawnp searches PATH for args[0]; a nonzero return means no child was started.
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    // True only if waitpid reaps this child and it exited normally with 0; a child ended by a
    // signal counts as failure.
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void make_iso(const fs::path& source, const fs::path& image, bool xa, const std::vector<std::string>& options) {
    std::vector<std::string> command{"genisoimage", "-quiet", "-o", image.string()};
    if (xa) command.push_back("-XA");
    command.insert(command.end(), options.begin(), options.end());
    // The source folder goes last, after every option.
    command.push_back(source.string());
    if (!run(command))
        throw std::runtime_error("genisoimage failed");
}

Bytes wrap_raw(const Bytes& iso, RawMode mode) {
    constexpr std::size_t kFrame = 2352;
    // Two decimal digits per byte, for example 16 becomes 0x16 and 59 becomes 0x59.
    const auto bcd = [](unsigned n) { return static_cast<unsigned char>(((n / 10) << 4) | (n % 10)); };
    // Integer division drops a trailing part of the ISO shorter than 2048 bytes.
    const std::size_t sectors = iso.size() / 2048;
    Bytes raw(sectors * kFrame, 0);
    for (std::size_t lba = 0; lba < sectors; ++lba) {
        unsigned char* frame = raw.data() + lba * kFrame;
        // Byte 0 and byte 11 stay zero around the ten 0xFF bytes, which gives the 12-byte sync
        // pattern.
        std::fill(frame + 1, frame + 11, 0xFF);
        // Addresses start 150 frames (two seconds) in. For example, LBA 4499 becomes 4649, which
        // is minute 1 (4649/4500), second 1 (61 % 60) and frame 74.
        const auto address = static_cast<unsigned>(lba + 150);
        frame[12] = bcd(address / 4500);
        frame[13] = bcd(address / 75 % 60);
        frame[14] = bcd(address % 75);
        frame[15] = mode == RawMode::mode1 ? 1 : 2;
        std::size_t data = 16;
        // A Mode 2 Form 1 frame has an 8-byte subheader at 16 to 23, and bytes 18 and 22 are its
        // two submode copies, so data starts at 24. Mode 1 data starts right after the header at
        // 16.
        if (mode == RawMode::mode2_form1) {
            frame[18] = frame[22] = 0x08;  // submode: data, Form 1
            data = 24;
        }
        std::copy_n(iso.begin() + static_cast<std::ptrdiff_t>(lba * 2048), 2048, frame + data);
    }
    return raw;
}

std::size_t find_record(const Bytes& image, const std::string& identifier) {
    // The identifier follows its length byte in a directory record (not so in a path table).
    Bytes pattern{static_cast<unsigned char>(identifier.size())};
    pattern.insert(pattern.end(), identifier.begin(), identifier.end());
    // Only the first match in the whole image is taken.
    const auto at = std::search(image.begin(), image.end(), pattern.begin(), pattern.end());
    if (at == image.end()) throw std::runtime_error("no record " + identifier);
    // In an ISO 9660 directory record the identifier-length byte sits at offset 32, so the match
    // start minus 32 is the record's start.
    return static_cast<std::size_t>(at - image.begin()) - 32;
}

const std::vector<HostileName> kHostileNames = {
    {"AAAAAAAA.AAA;1", "..\\..\\..\\E.X;1", "..\\..\\..\\E.X"},
    {"AAAAAAAA.AAA;1", "C:EVILNA.TXT;1", "C:EVILNA.TXT"},
    {"AAAAAAAA.AAA;1", "\\EVILNAM.TXT;1", "\\EVILNAM.TXT"},
    {"AAAAAAAA.AAA;1", "/TMP/EVILN.X;1", "/TMP/EVILN.X"},
    {"BBBBBBBB.BBB;1", "..\\..\\..\\E.X;1", "DATA\\..\\..\\..\\E.X"},
    {"BBBBBBBB.BBB;1", "..\\ZZZZZ.TXT;1", "DATA\\..\\ZZZZZ.TXT"},
};

Bytes with_hostile_name(const Bytes& image, const HostileName& name) {
    const std::string original = name.original, hostile = name.hostile;
    if (original.size() != hostile.size()) throw std::logic_error("hostile name of another length");
    Bytes renamed = image;
    // The identifier starts at offset 33, right after its length byte, which stays unchanged; only
    // the returned copy is changed.
    std::copy(hostile.begin(), hostile.end(),
              renamed.begin() + static_cast<std::ptrdiff_t>(find_record(image, original) + 33));
    return renamed;
}

namespace {

// Writes a both-endian 32-bit field at `at`: little-endian, then big-endian.
void set_both_endian(Bytes& image, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        // The low byte goes at `at` and also at `at` + 7. For example, 0x12345678 becomes 78 56 34
        // 12 12 34 56 78.
        image[at + i] = static_cast<unsigned char>(value >> (8 * i));
        image[at + 7 - i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

}  // namespace

// In a directory record the extent is the both-endian field at offset 2 and the data length is the
// one at offset 10.
void set_extent(Bytes& image, std::size_t record, std::uint32_t lba) { set_both_endian(image, record + 2, lba); }

void set_size(Bytes& image, std::size_t record, std::uint32_t size) { set_both_endian(image, record + 10, size); }

std::uint32_t extent_of(const Bytes& image, std::size_t record) {
    const unsigned char* at = image.data() + record + 2;
    // Reads only the little-endian half. The last byte is widened before `<< 24` so the shift
    // cannot go into an int's sign bit.
    return at[0] | (at[1] << 8) | (at[2] << 16) | (std::uint32_t{at[3]} << 24);
}

Plugin::Plugin() {
    // RTLD_NOW resolves every symbol at load time, so an unresolved dependency fails here rather
    // than at the first call.
    library_ = ::dlopen(ISO_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) throw std::runtime_error(::dlerror());
    open = reinterpret_cast<OpenArchiveProc>(::dlsym(library_, "OpenArchive"));
    read_header = reinterpret_cast<ReadHeaderProc>(::dlsym(library_, "ReadHeader"));
    process = reinterpret_cast<ProcessFileProc>(::dlsym(library_, "ProcessFile"));
    close = reinterpret_cast<CloseArchiveProc>(::dlsym(library_, "CloseArchive"));
    if (!open || !read_header || !process || !close) throw std::runtime_error("plugin entry point missing");
}

// The four entry-point pointers are invalid after this.
Plugin::~Plugin() { ::dlclose(library_); }

void* Plugin::open_image(const fs::path& image, int mode, int& result) const {
    std::string name = image.string();
    // ArcName points into the local copy, which stays alive for the whole call. OpenResult starts
    // at -1 so a call that leaves it unset can be told apart from a real code.
    OpenArchiveData request{};
    request.ArcName = name.data();
    request.OpenMode = mode;
    request.OpenResult = -1;
    void* handle = open(&request);
    result = request.OpenResult;
    return handle;
}

int Plugin::process_file(void* handle, int operation, const std::string& dest_path, const std::string& dest_name) const {
    // Copies are needed because the entry point takes non-const char*.
    std::string path = dest_path;
    std::string name = dest_name;
    return process(handle, operation, path.data(), name.data());
}

UnpackResult unpack(const Plugin& plugin, const fs::path& image, const fs::path& dest, CallForm form) {
    UnpackResult result;
    int open_result = 0;
    void* handle = plugin.open_image(image, IsoPlugin::open_extract, open_result);
    if (handle == nullptr) throw std::runtime_error("OpenArchive failed: " + std::to_string(open_result));
    const std::string root = dest.string() + "/";
    HeaderData header{};
    // The loop ends at the first non-ok ReadHeader code, and that code stays in end_code. A failed
    // extraction does not stop the loop.
    while ((result.end_code = plugin.read_header(handle, &header)) == IsoPlugin::ok) {
        const std::string name = header.FileName;
        const auto slash = name.rfind('\\');
        // In builder form, "DEMO\\DATA.BIN" is extracted to root + "DEMO\\" with leaf "DATA.BIN".
        // A name whose only backslash is its first character, such as "\\EVILNAM.TXT", has slash 0
        // and goes whole to root.
        const bool in_folder = form == CallForm::builder && slash != std::string::npos && slash >= 1;
        const int code = in_folder
                             ? plugin.process_file(handle, IsoPlugin::extract, root + name.substr(0, slash + 1),
                                                   name.substr(slash + 1))
                             : plugin.process_file(handle, IsoPlugin::extract, root, name);
        result.codes.emplace_back(name, code);
    }
    // The close code is not checked.
    plugin.close(handle);
    return result;
}

}  // namespace isotest
