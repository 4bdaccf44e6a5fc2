#include <elf.h>
#include <link.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "ee/program_image.h"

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
      {truncated, ImageKind::Foreign},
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

}  // namespace
