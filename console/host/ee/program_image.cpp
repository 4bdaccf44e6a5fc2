/*
 * Sorts ELF bytes by kind and loads program images through the dynamic loader, always from an
 * anonymous in-memory file. classifyImage looks in the note segments for the program note, and
 * imageExtent measures how many bytes the headers and segments span. ProgramImage::load runs
 * imageProblem, writes the bytes to a memfd, trial-loads them in a child, then calls dlopen under
 * a LoaderWatch, looks up the entry and registers the executable span with watchProgramCode. The
 * destructor undoes these steps in reverse, and the file is closed only after the loader has let
 * the image go.
 */
#include "ee/program_image.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "code_page/code_page.h"
#include "ee/program_faults.h"
#include "ee/program_image_check.h"
#include "ee/trial_load.h"

namespace {

// A note's n_namesz counts the terminating zero, so the view is 8 bytes long and a name must match
// it including that zero.
constexpr std::string_view kNoteName{"Corvane", 8};  // with its zero byte
constexpr ElfW(Word) kProgramNoteType = 1;

// Whether the note segment [offset, offset + size) holds the program note.
bool holdsProgramNote(const uint8_t* bytes, size_t offset, size_t size) {
  while (size >= sizeof(ElfW(Nhdr))) {
    ElfW(Nhdr) note;
    std::memcpy(&note, bytes + offset, sizeof note);
    // Name and description are each padded to a multiple of 4 bytes: an n_descsz of 5 takes up 8.
    const size_t nameSize = (note.n_namesz + 3u) & ~size_t{3};
    const size_t descriptionSize = (note.n_descsz + 3u) & ~size_t{3};
    // Sizes are compared by subtraction, so huge n_namesz or n_descsz values cannot wrap a sum and
    // slip past the end of the segment.
    if (nameSize > size - sizeof note || descriptionSize > size - sizeof note - nameSize) return false;
    const std::string_view name(reinterpret_cast<const char*>(bytes + offset + sizeof note), note.n_namesz);
    if (name == kNoteName && note.n_type == kProgramNoteType) return true;
    const size_t step = sizeof note + nameSize + descriptionSize;
    offset += step;
    size -= step;
  }
  return false;
}

enum class NoteSearch { Found, Absent, CutShort };

// Looks for the program note in the note segments; CutShort when the program headers or
// a note segment run past the end of the bytes.
NoteSearch findProgramNote(const ElfW(Ehdr)& header, const uint8_t* bytes, size_t size) {
  // Comparing e_phnum against the space left divided by the header size avoids overflowing e_phnum
  // * sizeof.
  if (header.e_phoff > size || header.e_phnum > (size - header.e_phoff) / sizeof(ElfW(Phdr)))
    return NoteSearch::CutShort;
  for (size_t i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment;
    std::memcpy(&segment, bytes + header.e_phoff + i * sizeof segment, sizeof segment);
    if (segment.p_type != PT_NOTE) continue;
    // A note segment that runs past the bytes is reported as CutShort, so classifyImage treats the
    // image as a program and load then refuses it.
    if (segment.p_offset > size || segment.p_filesz > size - segment.p_offset) return NoteSearch::CutShort;
    if (holdsProgramNote(bytes, segment.p_offset, segment.p_filesz)) return NoteSearch::Found;
  }
  return NoteSearch::Absent;
}

// An anonymous in-memory file holding the bytes, for the dynamic loader; -1 on failure.
int memoryFile(const std::vector<uint8_t>& bytes) {
  // The file is close-on-exec, so a program started by exec does not inherit it.
  const int file = memfd_create("program-image", MFD_CLOEXEC);
  if (file < 0) return -1;
  size_t written = 0;
  while (written < bytes.size()) {
    // write may take fewer bytes than asked, so the loop goes on until all are written; any
    // failure, or a write of zero bytes, closes the file.
    const ssize_t got = write(file, bytes.data() + written, bytes.size() - written);
    if (got <= 0) {
      close(file);
      return -1;
    }
    written += static_cast<size_t>(got);
  }
  return file;
}

struct Code {
  const link_map* map;
  // With start at its highest value and end at 0, the first executable segment sets both; an end
  // still at 0 after the walk means none was found.
  uintptr_t start = UINTPTR_MAX;
  uintptr_t end = 0;
};

// Finds the span of the executable segments of code.map.
int findCode(dl_phdr_info* info, size_t, void* data) {
  Code& code = *static_cast<Code*>(data);
  // The object is matched by load bias and by name; returning 0 goes on to the next object, and
  // returning 1 stops the walk.
  if (info->dlpi_addr != code.map->l_addr || std::strcmp(info->dlpi_name, code.map->l_name) != 0) return 0;
  for (size_t i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
    // The span runs from the lowest executable PT_LOAD to the end of the highest, covering any gap
    // between them.
    code.start = std::min<uintptr_t>(code.start, info->dlpi_addr + segment.p_vaddr);
    code.end = std::max<uintptr_t>(code.end, info->dlpi_addr + segment.p_vaddr + segment.p_memsz);
  }
  return 1;
}

// Has the code of the loaded image watched for faults; the slot, or -1.
int watchCode(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0) return -1;
  Code code{map};
  dl_iterate_phdr(findCode, &code);
  // The bias l_addr is passed so that a fault address minus the bias gives the address as it
  // stands in the image file.
  return code.end != 0 ? watchProgramCode(code.start, code.end, map->l_addr) : -1;
}

}  // namespace

ImageKind classifyImage(const uint8_t* bytes, size_t size) {
  // The size test comes before the memcmp of SELFMAG bytes, which is 4.
  if (size < 4 || std::memcmp(bytes, ELFMAG, SELFMAG) != 0) return ImageKind::NotElf;
  if (!forThisMachine(bytes, size)) return ImageKind::Foreign;
  // An image for this machine cut short or damaged before its notes is taken for a
  // damaged program image: loading it is refused.
  const auto header = hostHeader(bytes, size);
  // With no usable header (too short, or a program header size that differs), the image counts as
  // a program, so loading refuses it rather than passing it on as foreign.
  if (!header) return ImageKind::ConsoleProgram;
  return findProgramNote(*header, bytes, size) == NoteSearch::Absent ? ImageKind::Foreign : ImageKind::ConsoleProgram;
}

size_t imageExtent(const uint8_t* bytes, size_t available) {
  const auto header = hostHeader(bytes, available);
  // extent is the largest end among the section headers, the program headers and each segment's
  // file part; 0 when any of them lies beyond available.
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
  // The checks run before any loader sees the bytes, so damaged images never reach the trial load
  // or dlopen.
  if (const char* damage = imageProblem(bytes.data(), bytes.size())) {
    problem = damage;
    return nullptr;
  }
  const int file = memoryFile(bytes);
  if (file < 0) {
    problem = std::string("cannot hold the image: ") + std::strerror(errno);
    return nullptr;
  }
  // The /proc/self/fd path makes dlopen open the in-memory file; this name is also what the
  // destructor later probes with RTLD_NOLOAD.
  std::string name = "/proc/self/fd/" + std::to_string(file);
  void* handle = nullptr;
  if (loadsInChild(file, name, problem)) {
    // dlopen is reached only after the trial load succeeds, and it runs under a Loading watch, so
    // a fault in the image's start code ends the run with the "loaded" line.
    const LoaderWatch watch(LoaderWatch::Loading);
    handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  if (handle == nullptr) {
    // A reason already written by the trial load is kept; otherwise the loader's message is used,
    // cut to kLoaderMessageLimit bytes.
    if (problem.empty()) problem = corvane::shown_text(dlerror(), {.bytes = kLoaderMessageLimit});
    close(file);
    return nullptr;
  }
  // From here on the image owns both handle and file, so the early return below unloads the image
  // and closes the file through the destructor.
  std::unique_ptr<ProgramImage> image(new ProgramImage(file, std::move(name), handle, nullptr));
  image->entry_ = reinterpret_cast<Entry>(dlsym(handle, kEntrySymbol));
  if (image->entry_ == nullptr) {
    problem = std::string("no ") + kEntrySymbol;
    return nullptr;
  }
  // watched_ stays -1 when no executable segment is found or every slot is taken; faults in that
  // code are then handled as they were before.
  image->watched_ = watchCode(handle);
  return image;
}

ProgramImage::~ProgramImage() {
  // The slot is emptied before dlclose so that the range is not watched once its code may be
  // unmapped; the end code that dlclose runs is covered by the Unloading watch instead.
  forgetProgramCode(watched_);
  const LoaderWatch watch(LoaderWatch::Unloading);
  dlclose(handle_);
  // RTLD_NOLOAD only checks whether the loader still holds the object; the extra reference it
  // returns is dropped again at once.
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
  // dladdr1 gives the link map of the object holding the address; zero means the address lies in
  // no loaded object.
  if (dladdr1(address, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) == 0) return false;
  return dlinfo(handle_, RTLD_DI_LINKMAP, &own) == 0 && holder == own;
}
