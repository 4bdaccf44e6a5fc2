/*
 * Tests how program images are classified, how far an image extends, the check of its headers and
 * tables, and the guarded load. The images are the built test programs read from disk, small ELF
 * files assembled here around one note, or the started program damaged one field at a time through
 * Image. The check must refuse every damaged image while classification still calls it a console
 * program. No cut of the file short of its loaded end may reach the system loader.
 */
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
#include "image_bytes.h"

namespace {

// A shared-object header for this machine with one note segment holding the note given.
std::vector<uint8_t> elfWithNote(uint16_t machine, const std::string& name, uint32_t type, uint32_t nameSize) {
  // Builds a native-class, little-endian shared-object header whose single program header follows
  // it directly, with no section headers.
  ElfW(Ehdr) header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_type = ET_DYN;
  header.e_machine = machine;
  header.e_phoff = sizeof header;
  header.e_phentsize = sizeof(ElfW(Phdr));
  header.e_phnum = 1;
  // The name size comes from the caller rather than from the name, so a case can claim a name
  // longer than the segment; the note has no descriptor.
  ElfW(Nhdr) note{nameSize, 0, type};
  // The name and its terminating zero are padded to a multiple of four. For Corvane, 7 + 1 = 8
  // stays 8, and for GNU, 3 + 1 = 4 stays 4, so each note is 12 + 8 or 12 + 4 bytes.
  std::vector<uint8_t> noteBytes(sizeof note + ((name.size() + 1 + 3) & ~size_t{3}), 0);
  std::memcpy(noteBytes.data(), &note, sizeof note);
  std::memcpy(noteBytes.data() + sizeof note, name.c_str(), name.size() + 1);
  ElfW(Phdr) segment{};
  segment.p_type = PT_NOTE;
  // The note lies directly after the header and the one program header.
  segment.p_offset = sizeof header + sizeof segment;
  segment.p_filesz = noteBytes.size();
  std::vector<uint8_t> bytes(sizeof header + sizeof segment + noteBytes.size());
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, &segment, sizeof segment);
  std::memcpy(bytes.data() + sizeof header + sizeof segment, noteBytes.data(), noteBytes.size());
  return bytes;
}

TEST(ProgramImage, KindFromTheHeaderTheMachineAndTheNote) {
  ElfW(Ehdr) self{};
  // Reads this test binary's own machine field, so the hand-built images carry the host's machine.
  std::ifstream("/proc/self/exe", std::ios::binary).read(reinterpret_cast<char*>(&self), sizeof self);
  const uint16_t own = self.e_machine;
  const std::vector<uint8_t> program = fileBytes(STARTED_PROGRAM);
  const std::vector<uint8_t> truncated(program.begin(), program.begin() + 200);
  // Twenty bytes, which end with the machine field, still classify as a console program, while
  // nineteen and a bare ELF magic are foreign. Bytes without the magic, or none at all, are not
  // ELF. A complete note of the wrong name or type makes an image foreign, but an image cut before
  // its note stays a console program.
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
  // The index identifies the failing case, since the byte vectors cannot be printed usefully.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].kind, classifyImage(cases[i].bytes.data(), cases[i].bytes.size())) << "case " << i;
}

TEST(ProgramImage, ExtentIsTheWholeFileAndNothingBeyondWhatIsThere) {
  const std::vector<uint8_t> program = fileBytes(STARTED_PROGRAM);
  std::vector<uint8_t> inMemory = program;
  inMemory.resize(program.size() + 4096, 0xEE);  // what follows the image in memory
  // Given more bytes than the file holds, the extent is exactly the file's size. Given fewer, even
  // one byte short, the extent is 0.
  EXPECT_EQ(program.size(), imageExtent(inMemory.data(), inMemory.size()));
  EXPECT_EQ(0u, imageExtent(program.data(), program.size() - 1));
  EXPECT_EQ(0u, imageExtent(program.data(), 10));
}

// The started program, to damage one thing at a time.
struct Image : ImageBytes {
  // Each Image starts from a fresh copy of the started program's bytes.
  Image() : ImageBytes(STARTED_PROGRAM) {}
};

TEST(ProgramImage, CheckRefusesWhatTheLoaderWouldReadOrWriteOutsideTheImage) {
  // Both the intact program and its packed form pass the check.
  EXPECT_EQ(nullptr, imageProblem(Image().bytes.data(), Image().bytes.size()));
  const std::vector<uint8_t> packed = fileBytes(PACKED_STARTED_PROGRAM);
  EXPECT_EQ(nullptr, imageProblem(packed.data(), packed.size()));
  // An address outside the image, which the cases named "away" point their field at.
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
  // A fresh Image for each case keeps one damage from masking another. Each damage must be refused
  // by the check yet still be classified as a console program, so it is reported as a damaged
  // program rather than a foreign file.
  for (const auto& c : cases) {
    Image image;
    c.make(image);
    EXPECT_NE(nullptr, imageProblem(image.bytes.data(), image.bytes.size())) << c.damage;
    EXPECT_EQ(ImageKind::ConsoleProgram, classifyImage(image.bytes.data(), image.bytes.size())) << c.damage;
  }
}

TEST(ProgramImage, CheckRefusesAnEntryThatIsNoFunctionInItsCodeAndEveryIndirectFunction) {
#if defined(__x86_64__)
  // The relocation type whose resolver is an indirect function; any target other than x86-64 is
  // taken as AArch64.
  constexpr uint32_t kIndirectRelocation = R_X86_64_IRELATIVE;
#else
  constexpr uint32_t kIndirectRelocation = R_AARCH64_IRELATIVE;
#endif
  constexpr const char* kNotInCode = "its entry is not a function defined in its code";
  constexpr const char* kIndirect = "it has an indirect function";
  // Returns a reference into the image's symbol table, so the cases edit the bytes in place.
  const auto entry = [](Image& i) -> ElfW(Sym)& { return i.symbol(kEntrySymbol); };
  // XOR with STT_FUNC ^ STT_GNU_IFUNC turns a function type into an indirect-function type and
  // keeps the binding. An entry that is absolute, undefined, common, an object or placed at the
  // start-function array is not a function in the code. Renaming the entry leaves no entry at all.
  const struct {
    const char* damage;
    std::function<void(Image&)> make;
    const char* problem;
  } cases[] = {
      {"entry flipped to indirect function", [&](Image& i) { entry(i).st_info ^= STT_FUNC ^ STT_GNU_IFUNC; }, kIndirect},
      {"entry absolute", [&](Image& i) { entry(i).st_shndx = SHN_ABS; }, kNotInCode},
      {"entry undefined", [&](Image& i) { entry(i).st_shndx = SHN_UNDEF; }, kNotInCode},
      {"entry common", [&](Image& i) { entry(i).st_shndx = SHN_COMMON; }, kNotInCode},
      {"entry an object", [&](Image& i) { entry(i).st_info = ELF64_ST_INFO(STB_GLOBAL, STT_OBJECT); }, kNotInCode},
      {"entry in the data", [&](Image& i) { entry(i).st_value = i.value(DT_INIT_ARRAY); }, kNotInCode},
      {"entry renamed", [&](Image& i) { ++entry(i).st_name; }, "it has no entry"},
      {"an imported indirect function",
       [](Image& i) { i.symbol("strcmp").st_info = ELF64_ST_INFO(STB_GLOBAL, STT_GNU_IFUNC); }, kIndirect},
      {"an indirect relocation resolved by the entry",
       [&](Image& i) {
         // The first relocation becomes an indirect one with no symbol.
         i.table<ElfW(Rela)>(DT_RELA).r_info = ELF64_R_INFO(0, kIndirectRelocation);
         // Its addend is the resolver's address, so the loader would run the entry to resolve it.
         i.table<ElfW(Rela)>(DT_RELA).r_addend = static_cast<ElfW(Sxword)>(entry(i).st_value);
       },
       kIndirect},
  };
  for (const auto& c : cases) {
    Image image;
    c.make(image);
    // The exact message is compared, so each damage must be caught by the rule it breaks and not
    // by some other rule first.
    EXPECT_STREQ(c.problem, imageProblem(image.bytes.data(), image.bytes.size())) << c.damage;
  }
}

TEST(ProgramImage, EveryCutInsideTheLoadedBytesIsRefusedBeforeTheLoaderSeesIt) {
  Image program;
  // Every size from 0 up to, but not including, the end of the loaded contents must be refused.
  const size_t loaded = program.loadedEnd();
  size_t refused = 0;
  // The refusals are counted instead of stopping at the first success, so the failure shows how
  // many cuts got through.
  for (size_t size = 0; size < loaded; ++size) refused += imageProblem(program.bytes.data(), size) != nullptr;
  EXPECT_EQ(loaded, refused);
  std::string problem;
  const std::vector<uint8_t> cut(program.bytes.begin(), program.bytes.begin() + loaded - 1);
  // The load refuses the image one byte short before the loader sees it, and it names the reason.
  EXPECT_EQ(nullptr, ProgramImage::load(cut, problem));
  EXPECT_EQ("a loadable segment lies outside the file or below the one before", problem);
}

}  // namespace
