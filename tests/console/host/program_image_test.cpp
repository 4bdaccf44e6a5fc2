#include <elf.h>
#include <link.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "ee/program_image.h"
#include "ee/program_image_check.h"

namespace {

std::vector<uint8_t> fileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A shared-object header for this machine with one note segment holding the note given.
std::vector<uint8_t> elfWithNote(uint16_t machine, const std::string& name, uint32_t type, uint32_t nameSize) {
  ElfW(Ehdr) header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_type = ET_DYN;
  header.e_machine = machine;
  header.e_phoff = sizeof header;
  header.e_phentsize = sizeof(ElfW(Phdr));
  header.e_phnum = 1;
  ElfW(Nhdr) note{nameSize, 0, type};
  std::vector<uint8_t> noteBytes(sizeof note + ((name.size() + 1 + 3) & ~size_t{3}), 0);
  std::memcpy(noteBytes.data(), &note, sizeof note);
  std::memcpy(noteBytes.data() + sizeof note, name.c_str(), name.size() + 1);
  ElfW(Phdr) segment{};
  segment.p_type = PT_NOTE;
  segment.p_offset = sizeof header + sizeof segment;
  segment.p_filesz = noteBytes.size();
  std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(&header), reinterpret_cast<uint8_t*>(&header) + sizeof header);
  bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(&segment), reinterpret_cast<uint8_t*>(&segment) + sizeof segment);
  bytes.insert(bytes.end(), noteBytes.begin(), noteBytes.end());
  return bytes;
}

TEST(ProgramImage, KindFromTheHeaderTheMachineAndTheNote) {
  ElfW(Ehdr) self{};
  std::ifstream("/proc/self/exe", std::ios::binary).read(reinterpret_cast<char*>(&self), sizeof self);
  const uint16_t own = self.e_machine;
  const std::vector<uint8_t> program = fileBytes(STARTED_PROGRAM);
  const std::vector<uint8_t> truncated(program.begin(), program.begin() + 200);
  const struct {
    std::vector<uint8_t> bytes;
    ImageKind kind;
  } cases[] = {
      {program, ImageKind::ConsoleProgram},
      {fileBytes(MIPS_PROGRAM), ImageKind::Foreign},
      {elfWithNote(own, "GNU", 1, 4), ImageKind::Foreign},  // no program note: not a program for this console
      {elfWithNote(own, "Corvane", 1, 8), ImageKind::ConsoleProgram},
      {elfWithNote(own, "Corvane", 2, 8), ImageKind::Foreign},
      {elfWithNote(own, "Corvane", 1, 0xFFFFFFF0u), ImageKind::Foreign},  // a name running past the segment
      {elfWithNote(EM_MIPS, "Corvane", 1, 8), ImageKind::Foreign},
      {truncated, ImageKind::ConsoleProgram},  // cut before its note: a damaged program image
      {std::vector<uint8_t>(program.begin(), program.begin() + 20), ImageKind::ConsoleProgram},
      {std::vector<uint8_t>(program.begin(), program.begin() + 19), ImageKind::Foreign},
      {{0x7F, 'E', 'L', 'F'}, ImageKind::Foreign},
      {{'t', 'e', 'x', 't'}, ImageKind::NotElf},
      {{}, ImageKind::NotElf},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].kind, classifyImage(cases[i].bytes.data(), cases[i].bytes.size())) << "case " << i;
}

TEST(ProgramImage, ExtentIsTheWholeFileAndNothingBeyondWhatIsThere) {
  const std::vector<uint8_t> program = fileBytes(STARTED_PROGRAM);
  std::vector<uint8_t> inMemory = program;
  inMemory.resize(program.size() + 4096, 0xEE);  // what follows the image in memory
  EXPECT_EQ(program.size(), imageExtent(inMemory.data(), inMemory.size()));
  EXPECT_EQ(0u, imageExtent(program.data(), program.size() - 1));
  EXPECT_EQ(0u, imageExtent(program.data(), 10));
}

// The started program's headers and dynamic table, to damage one thing at a time.
struct Image {
  std::vector<uint8_t> bytes = fileBytes(STARTED_PROGRAM);

  ElfW(Ehdr)& header() { return *reinterpret_cast<ElfW(Ehdr)*>(bytes.data()); }
  // The last program header of the type.
  ElfW(Phdr)& segment(ElfW(Word) type) {
    ElfW(Phdr)* found = nullptr;
    for (size_t i = 0; i < header().e_phnum; ++i) {
      auto* segment = reinterpret_cast<ElfW(Phdr)*>(bytes.data() + header().e_phoff) + i;
      if (segment->p_type == type) found = segment;
    }
    return *found;
  }
  ElfW(Dyn)* dynamic() { return reinterpret_cast<ElfW(Dyn)*>(bytes.data() + segment(PT_DYNAMIC).p_offset); }
  ElfW(Xword)& value(ElfW(Sxword) tag) {
    ElfW(Dyn)* entry = dynamic();
    while (entry->d_tag != tag) ++entry;
    return entry->d_un.d_val;
  }
  // An entry of the table that the tag names: the symbols, hashes and relocations lie in
  // the first loadable segment, which maps the file from its start.
  template <typename T>
  T& table(ElfW(Sxword) tag, size_t index = 0) {
    return reinterpret_cast<T*>(bytes.data() + value(tag))[index];
  }
  // Where the loadable segments' bytes in the file end.
  size_t loadedEnd() {
    size_t end = 0;
    for (size_t i = 0; i < header().e_phnum; ++i) {
      const auto* segment = reinterpret_cast<ElfW(Phdr)*>(bytes.data() + header().e_phoff) + i;
      if (segment->p_type == PT_LOAD) end = std::max<size_t>(end, segment->p_offset + segment->p_filesz);
    }
    return end;
  }
};

TEST(ProgramImage, CheckRefusesWhatTheLoaderWouldReadOrWriteOutsideTheImage) {
  EXPECT_EQ(nullptr, imageProblem(Image().bytes.data(), Image().bytes.size()));
  const std::vector<uint8_t> packed = fileBytes(PACKED_STARTED_PROGRAM);
  EXPECT_EQ(nullptr, imageProblem(packed.data(), packed.size()));
  constexpr ElfW(Addr) kAway = 0x100000;
  const struct {
    const char* damage;
    std::function<void(Image&)> make;
  } cases[] = {
      {"program headers past the end", [](Image& i) { i.header().e_phoff = i.bytes.size() - 8; }},
      {"a loadable segment past the end", [](Image& i) { i.segment(PT_LOAD).p_filesz += 4096; }},
      {"loadable segments overlapping", [](Image& i) { i.segment(PT_LOAD).p_vaddr = 0; }},
      {"no dynamic table", [](Image& i) { i.segment(PT_DYNAMIC).p_type = PT_NULL; }},
      {"dynamic table away", [](Image& i) { i.segment(PT_DYNAMIC).p_vaddr = kAway; }},
      {"dynamic table without end", [](Image& i) { i.segment(PT_DYNAMIC).p_filesz = 2 * sizeof(ElfW(Dyn)); }},
      {"read-only after relocation reaching away", [](Image& i) { i.segment(PT_GNU_RELRO).p_memsz = kAway; }},
      {"strings away", [](Image& i) { i.value(DT_STRTAB) = kAway; }},
      {"strings longer than their segment", [](Image& i) { i.value(DT_STRSZ) = 4096; }},
      {"a needed library named past the strings", [](Image& i) { i.value(DT_NEEDED) = 4096; }},
      {"symbols away", [](Image& i) { i.value(DT_SYMTAB) = kAway; }},
      {"a symbol named past the strings", [](Image& i) { i.table<ElfW(Sym)>(DT_SYMTAB, 1).st_name = 4096; }},
      {"hash table away", [](Image& i) { i.value(DT_GNU_HASH) = kAway; }},
      {"hash table with no buckets", [](Image& i) { i.table<uint32_t>(DT_GNU_HASH) = 0; }},
      {"relocations away", [](Image& i) { i.value(DT_RELA) = kAway; }},
      {"relocations longer than their segment", [](Image& i) { i.value(DT_RELASZ) = 4096 * sizeof(ElfW(Rela)); }},
      {"relocation entries of another size", [](Image& i) { i.value(DT_RELAENT) = sizeof(ElfW(Rel)); }},
      {"a relocation away", [](Image& i) { i.table<ElfW(Rela)>(DT_RELA).r_offset = kAway; }},
      {"a relocation into the code", [](Image& i) { i.table<ElfW(Rela)>(DT_RELA).r_offset = i.value(DT_INIT); }},
      {"PLT relocations of another kind", [](Image& i) { i.value(DT_PLTREL) = DT_REL; }},
      {"needed versions away", [](Image& i) { i.value(DT_VERNEED) = kAway; }},
      {"start code in the data", [](Image& i) { i.value(DT_INIT) = i.value(DT_INIT_ARRAY); }},
      {"start functions away", [](Image& i) { i.value(DT_INIT_ARRAY) = kAway; }},
  };
  for (const auto& c : cases) {
    Image image;
    c.make(image);
    EXPECT_NE(nullptr, imageProblem(image.bytes.data(), image.bytes.size())) << c.damage;
    EXPECT_EQ(ImageKind::ConsoleProgram, classifyImage(image.bytes.data(), image.bytes.size())) << c.damage;
  }
}

TEST(ProgramImage, EveryCutInsideTheLoadedBytesIsRefusedBeforeTheLoaderSeesIt) {
  Image program;
  const size_t loaded = program.loadedEnd();
  size_t refused = 0;
  for (size_t size = 0; size < loaded; ++size) refused += imageProblem(program.bytes.data(), size) != nullptr;
  EXPECT_EQ(loaded, refused);
  std::string problem;
  const std::vector<uint8_t> cut(program.bytes.begin(), program.bytes.begin() + loaded - 1);
  EXPECT_EQ(nullptr, ProgramImage::load(cut, problem));
  EXPECT_EQ("a loadable segment lies outside the file or below the one before", problem);
}

}  // namespace
