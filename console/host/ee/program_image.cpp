#include "ee/program_image.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

// The console's own ELF header, provided by the linker: images must match its class,
// byte order and machine.
extern "C" const ElfW(Ehdr) __ehdr_start;

namespace {

constexpr std::string_view kNoteName{"Corvane", 8};  // with its zero byte
constexpr ElfW(Word) kProgramNoteType = 1;
constexpr char kEntrySymbol[] = "corvaneProgramEntry";

// The ELF header when the bytes start with a shared object's for this machine.
std::optional<ElfW(Ehdr)> hostHeader(const uint8_t* bytes, size_t size) {
  ElfW(Ehdr) header;
  if (size < sizeof header) return std::nullopt;
  std::memcpy(&header, bytes, sizeof header);
  const ElfW(Ehdr)& own = __ehdr_start;
  if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS] || header.e_ident[EI_DATA] != own.e_ident[EI_DATA] ||
      header.e_machine != own.e_machine || header.e_type != ET_DYN || header.e_phentsize != sizeof(ElfW(Phdr)))
    return std::nullopt;
  return header;
}

// Whether the note segment [offset, offset + size) holds the program note.
bool holdsProgramNote(const uint8_t* bytes, size_t offset, size_t size) {
  while (size >= sizeof(ElfW(Nhdr))) {
    ElfW(Nhdr) note;
    std::memcpy(&note, bytes + offset, sizeof note);
    const size_t nameSize = (note.n_namesz + 3u) & ~size_t{3};
    const size_t descriptionSize = (note.n_descsz + 3u) & ~size_t{3};
    if (nameSize > size - sizeof note || descriptionSize > size - sizeof note - nameSize) return false;
    const std::string_view name(reinterpret_cast<const char*>(bytes + offset + sizeof note), note.n_namesz);
    if (name == kNoteName && note.n_type == kProgramNoteType) return true;
    const size_t step = sizeof note + nameSize + descriptionSize;
    offset += step;
    size -= step;
  }
  return false;
}

bool hasProgramNote(const ElfW(Ehdr)& header, const uint8_t* bytes, size_t size) {
  if (header.e_phoff > size || header.e_phnum > (size - header.e_phoff) / sizeof(ElfW(Phdr))) return false;
  for (size_t i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment;
    std::memcpy(&segment, bytes + header.e_phoff + i * sizeof segment, sizeof segment);
    if (segment.p_type != PT_NOTE || segment.p_offset > size || segment.p_filesz > size - segment.p_offset) continue;
    if (holdsProgramNote(bytes, segment.p_offset, segment.p_filesz)) return true;
  }
  return false;
}

// An anonymous in-memory file holding the bytes, for the dynamic loader; -1 on failure.
int memoryFile(const std::vector<uint8_t>& bytes) {
  const int file = memfd_create("program-image", MFD_CLOEXEC);
  if (file < 0) return -1;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t got = write(file, bytes.data() + written, bytes.size() - written);
    if (got <= 0) {
      close(file);
      return -1;
    }
    written += static_cast<size_t>(got);
  }
  return file;
}

}  // namespace

ImageKind classifyImage(const uint8_t* bytes, size_t size) {
  if (size < 4 || std::memcmp(bytes, ELFMAG, SELFMAG) != 0) return ImageKind::NotElf;
  const auto header = hostHeader(bytes, size);
  return header && hasProgramNote(*header, bytes, size) ? ImageKind::ConsoleProgram : ImageKind::Foreign;
}

size_t imageExtent(const uint8_t* bytes, size_t available) {
  const auto header = hostHeader(bytes, available);
  if (!header || header->e_phoff > available || header->e_shoff > available) return 0;
  if (header->e_phnum > (available - header->e_phoff) / sizeof(ElfW(Phdr))) return 0;
  if (header->e_shnum > (available - header->e_shoff) / sizeof(ElfW(Shdr))) return 0;
  size_t extent = std::max<size_t>(header->e_shoff + header->e_shnum * sizeof(ElfW(Shdr)),
                                   header->e_phoff + header->e_phnum * sizeof(ElfW(Phdr)));
  for (size_t i = 0; i < header->e_phnum; ++i) {
    ElfW(Phdr) segment;
    std::memcpy(&segment, bytes + header->e_phoff + i * sizeof segment, sizeof segment);
    if (segment.p_offset > available || segment.p_filesz > available - segment.p_offset) return 0;
    extent = std::max<size_t>(extent, segment.p_offset + segment.p_filesz);
  }
  return extent;
}

std::unique_ptr<ProgramImage> ProgramImage::load(const std::vector<uint8_t>& bytes, std::string& problem) {
  const int file = memoryFile(bytes);
  if (file < 0) {
    problem = std::string("cannot hold the image: ") + std::strerror(errno);
    return nullptr;
  }
  std::string name = "/proc/self/fd/" + std::to_string(file);
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    problem = dlerror();
    close(file);
    return nullptr;
  }
  std::unique_ptr<ProgramImage> image(new ProgramImage(file, std::move(name), handle, nullptr));
  image->entry_ = reinterpret_cast<Entry>(dlsym(handle, kEntrySymbol));
  if (image->entry_ == nullptr) {
    problem = std::string("no ") + kEntrySymbol;
    return nullptr;
  }
  return image;
}

ProgramImage::~ProgramImage() {
  dlclose(handle_);
  if (void* stillLoaded = dlopen(name_.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
    dlclose(stillLoaded);
    return;  // the loader keeps it: so does the file, so that its name stays taken
  }
  close(file_);
}

bool ProgramImage::holds(const void* address) const {
  Dl_info info;
  link_map* holder = nullptr;
  link_map* own = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) == 0) return false;
  return dlinfo(handle_, RTLD_DI_LINKMAP, &own) == 0 && holder == own;
}
