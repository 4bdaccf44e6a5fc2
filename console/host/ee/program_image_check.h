// The check of a program image's bytes before the system loader maps them: the loader
// trusts what the headers and the dynamic table say, so a cut or damaged image would
// have it read or write outside the file and the memory it maps.
#pragma once

#include <elf.h>
#include <link.h>

#include <cstddef>
#include <cstdint>
#include <optional>

// The one symbol a program image exports: its entry, int corvaneProgramEntry().
inline constexpr char kEntrySymbol[] = "corvaneProgramEntry";

// Whether the bytes begin as a shared object for the machine the console runs on does:
// the ELF class, byte order, file type and machine of its header.
bool forThisMachine(const uint8_t* bytes, size_t size);

// The ELF header when the bytes start with a whole one for this machine whose program
// headers have this machine's size.
std::optional<ElfW(Ehdr)> hostHeader(const uint8_t* bytes, size_t size);

// What in the image the loader could not rely on, or nullptr when every program
// header, loadable segment and dynamic table (strings, symbols, hash, versions,
// relocations, start and end code) lies inside the file and the segments it loads,
// the entry is a function in its code and nothing in it is an indirect function.
const char* imageProblem(const uint8_t* bytes, size_t size);
