// A program image's bytes with its headers, dynamic table and symbols at hand, for tests
// that damage one thing at a time.
#pragma once

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<uint8_t> fileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct ImageBytes {
  explicit ImageBytes(const char* path) : bytes(fileBytes(path)) {}

  std::vector<uint8_t> bytes;

  std::string text() const { return {bytes.begin(), bytes.end()}; }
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
  // The dynamic symbol of that name, which the image has; the section headers give the
  // symbol count.
  ElfW(Sym)& symbol(const char* name) {
    const auto* sections = reinterpret_cast<ElfW(Shdr)*>(bytes.data() + header().e_shoff);
    const auto* symbols = std::find_if(sections, sections + header().e_shnum,
                                       [](const ElfW(Shdr)& section) { return section.sh_type == SHT_DYNSYM; });
    const char* strings = reinterpret_cast<const char*>(bytes.data() + value(DT_STRTAB));
    ElfW(Sym)* first = &table<ElfW(Sym)>(DT_SYMTAB);
    return *std::find_if(first, first + symbols->sh_size / sizeof(ElfW(Sym)),
                         [&](const ElfW(Sym)& symbol) { return std::strcmp(strings + symbol.st_name, name) == 0; });
  }
  // The relocation that writes the word at address, which the image has.
  ElfW(Rela)& relocationAt(ElfW(Addr) address) {
    ElfW(Rela)* first = &table<ElfW(Rela)>(DT_RELA);
    return *std::find_if(first, first + value(DT_RELASZ) / sizeof(ElfW(Rela)),
                         [address](const ElfW(Rela)& relocation) { return relocation.r_offset == address; });
  }
};
