/*
 * Checks a host ELF image's structure before any loader touches it and gives the first problem
 * found as text, or nullptr. ImageCheck::run reads the header, then the program headers into
 * segments_ and loads_, then the dynamic table into dynamic_. After that checkStrings sets
 * strings_, and a hash table count sets symbols_, which bounds the symbol, version and relocation
 * checks, so the steps must run in that order. LoadedSegments models the PT_LOAD segments as
 * sorted, non-overlapping ranges. Each address taken from a table is resolved through them, with
 * fileBytes for bytes the file supplies and hold for whole memory ranges. forThisMachine and
 * hostHeader compare the identity against the console's own header.
 */
#include "ee/program_image_check.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <vector>

#include "ee/main_memory.h"

// The console's own ELF header, provided by the linker: images must match its class,
// byte order and machine.
extern "C" const ElfW(Ehdr) __ehdr_start;

namespace {

using Address = ElfW(Addr);
using Segment = ElfW(Phdr);

#if defined(__x86_64__)
constexpr uint32_t kCopyRelocation = R_X86_64_COPY;
constexpr uint32_t kIndirectRelocation = R_X86_64_IRELATIVE;
#elif defined(__aarch64__)
constexpr uint32_t kCopyRelocation = R_AARCH64_COPY;
constexpr uint32_t kIndirectRelocation = R_AARCH64_IRELATIVE;
#else
#error "the relocations checked are those of the 64-bit x86-64 and AArch64"
#endif

// Programs have no indirect functions, whose resolvers the loader would run.
constexpr const char* kIndirect = "it has an indirect function";
// Covers e_ident, e_type and e_machine, which are exactly the bytes forThisMachine reads.
constexpr size_t kIdentitySize = offsetof(ElfW(Ehdr), e_version);
// The largest TLS alignment a PT_TLS segment may ask for.
constexpr uint64_t kTlsAlignMax = 4096;

template <typename T>
T readAt(const uint8_t* at) {
  // memcpy reads the value whatever the alignment of at within the file bytes.
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// The loadable segments as the loader maps them, in rising address order.
class LoadedSegments {
 public:
  // Only the pointer to bytes is stored, so the bytes must outlive this object.
  LoadedSegments(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}

  // Adds the next loadable segment; false when its file part runs past the file or it
  // does not lie above the one before.
  bool add(const Segment& segment) {
    // The file part must lie inside the file, and the comparison is done by subtraction so that
    // p_offset + p_filesz cannot wrap.
    if (segment.p_offset > size_ || segment.p_filesz > size_ - segment.p_offset) return false;
    // A file part larger than the memory part is refused, as is a memory end past the top of the
    // address space.
    if (segment.p_filesz > segment.p_memsz || segment.p_memsz > ~Address{0} - segment.p_vaddr) return false;
    // Each segment must start at or above the end of the one before: with the previous one at
    // 0x1000 and 0x800 long, a segment at 0x1700 is refused. segmentAt's binary search depends on
    // this order.
    if (!loads_.empty() && segment.p_vaddr < loads_.back().p_vaddr + loads_.back().p_memsz) return false;
    loads_.push_back(segment);
    return true;
  }
  bool empty() const { return loads_.empty(); }
  // Runs from the first segment's start to the last one's end; loads_ must not be empty, which
  // readSegments makes sure of before calling this.
  uint64_t span() const { return loads_.back().p_vaddr + loads_.back().p_memsz - loads_.front().p_vaddr; }

  // Whether one segment with all the flags given spans [address, address + length).
  bool hold(Address address, uint64_t length, ElfW(Word) flags = 0) const {
    const Segment* segment = segmentAt(address);
    // segmentAt puts address inside the segment, so the offset cannot wrap; for a segment at
    // 0x1000 that is 0x100 long, hold(0x10F0, 0x10) is true and hold(0x10F0, 0x11) is false. With
    // flags left at 0, any segment will do.
    return segment != nullptr && (segment->p_flags & flags) == flags &&
           length <= segment->p_memsz - (address - segment->p_vaddr);
  }
  // The file's bytes that one segment maps at [address, address + length), or nullptr.
  const uint8_t* fileBytes(Address address, uint64_t length) const {
    const Segment* segment = segmentAt(address);
    // Only the file-backed part counts, not the zero-filled rest up to p_memsz; the offset is
    // tested against p_filesz first so that the subtraction after it cannot wrap.
    if (segment == nullptr || address - segment->p_vaddr > segment->p_filesz ||
        length > segment->p_filesz - (address - segment->p_vaddr))
      return nullptr;
    return bytes_ + segment->p_offset + (address - segment->p_vaddr);
  }

 private:
  const Segment* segmentAt(Address address) const {
    // upper_bound finds the first segment starting above address, so only the one before it can
    // hold the address.
    auto above = std::upper_bound(loads_.begin(), loads_.end(), address,
                                  [](Address a, const Segment& s) { return a < s.p_vaddr; });
    if (above == loads_.begin()) return nullptr;
    const Segment& segment = *(above - 1);
    // An address past that segment's memory part lies in a gap between segments and belongs to
    // none.
    return address - segment.p_vaddr < segment.p_memsz ? &segment : nullptr;
  }

  const uint8_t* bytes_;
  size_t size_;
  std::vector<Segment> loads_;
};

class ImageCheck {
 public:
  ImageCheck(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size), loads_(bytes, size) {}
  const char* run();

 private:
  const char* readSegments();
  const char* checkSegmentsInMemory() const;
  const char* readDynamic();
  const char* checkStrings();
  const char* countGnuHashed();
  const char* countHashed();
  const char* checkSymbols() const;
  const char* checkVersions() const;
  std::optional<uint32_t> highestNeededVersion() const;
  std::optional<uint32_t> highestDefinedVersion() const;
  const char* checkRelocations() const;
  const char* checkRelocationTable(Address table, uint64_t size, uint64_t relative) const;
  const char* checkPackedRelocations() const;
  const char* checkStartAndEndCode() const;

  bool has(ElfW(Sxword) tag) const { return dynamic_.count(tag) != 0; }
  uint64_t value(ElfW(Sxword) tag) const { return has(tag) ? dynamic_.at(tag) : 0; }
  bool relocatable(Address address) const {
    return loads_.hold(address, sizeof(Address), textRelocations_ ? 0 : PF_W);
  }
  bool isString(uint64_t offset) const { return offset < stringsSize_; }
  bool isEntry(const ElfW(Sym)& symbol) const {
    return std::strcmp(reinterpret_cast<const char*>(strings_) + symbol.st_name, kEntrySymbol) == 0;
  }
  bool entryInCode(const ElfW(Sym)& symbol) const;

  const uint8_t* bytes_;
  size_t size_;
  ElfW(Ehdr) header_{};
  std::vector<Segment> segments_;
  LoadedSegments loads_;
  const Segment* dynamicSegment_ = nullptr;
  std::map<ElfW(Sxword), uint64_t> dynamic_;  // the last value of each tag, as the loader keeps it
  std::vector<uint64_t> stringOffsets_;       // of the tags that name strings
  const uint8_t* strings_ = nullptr;
  uint64_t stringsSize_ = 0;
  uint64_t symbols_ = 0;
  bool textRelocations_ = false;
};

const char* ImageCheck::run() {
  const auto header = hostHeader(bytes_, size_);
  // hostHeader has already checked the identity and the program header entry size.
  if (!header) return "its ELF header is not that of a program image for this console";
  header_ = *header;
  // These steps fill segments_, loads_, dynamic_, strings_ and stringOffsets_, which every later
  // step reads.
  for (auto step : {&ImageCheck::readSegments, &ImageCheck::readDynamic, &ImageCheck::checkStrings})
    if (const char* problem = (this->*step)()) return problem;
  // When a GNU hash table is present it gives the symbol count; without one, DT_HASH is required.
  if (const char* problem = has(DT_GNU_HASH) ? countGnuHashed() : countHashed()) return problem;
  // These steps all use symbols_ or the string table, so they run only after the count is known.
  for (auto step : {&ImageCheck::checkSegmentsInMemory, &ImageCheck::checkSymbols, &ImageCheck::checkVersions,
                    &ImageCheck::checkRelocations, &ImageCheck::checkPackedRelocations,
                    &ImageCheck::checkStartAndEndCode})
    if (const char* problem = (this->*step)()) return problem;
  return nullptr;
}

const char* ImageCheck::readSegments() {
  // Comparing e_phnum against the space left divided by the header size avoids overflowing the
  // product.
  if (header_.e_phoff > size_ || header_.e_phnum > (size_ - header_.e_phoff) / sizeof(Segment))
    return "its program headers lie outside the file";
  for (size_t i = 0; i < header_.e_phnum; ++i) {
    segments_.push_back(readAt<Segment>(bytes_ + header_.e_phoff + i * sizeof(Segment)));
    // Only PT_LOAD segments go into loads_, in header order, so they must appear in rising
    // addresses.
    if (segments_.back().p_type == PT_LOAD && !loads_.add(segments_.back()))
      return "a loadable segment lies outside the file or below the one before";
  }
  if (loads_.empty()) return "it has no loadable segment";
  // The span from the lowest to the highest loaded address must fit in MainMemory::kSize.
  if (loads_.span() > MainMemory::kSize) return "its loadable segments need more than main memory";
  return nullptr;
}

// Every other segment the loader or the program's unwinder reads lies in the loaded ones.
const char* ImageCheck::checkSegmentsInMemory() const {
  for (const Segment& segment : segments_) {
    bool inPlace = true;
    switch (segment.p_type) {
      case PT_DYNAMIC:
        // A writable dynamic segment must lie in one writable loaded segment; a read-only one is
        // not checked here, because readDynamic checks that its entries are file-backed.
        inPlace = !(segment.p_flags & PF_W) || loads_.hold(segment.p_vaddr, segment.p_memsz, PF_W);
        break;
      case PT_NOTE:
      // Notes and properties are read from file bytes, so they must be backed by the file and not
      // only by zero fill.
      case PT_GNU_PROPERTY: inPlace = loads_.fileBytes(segment.p_vaddr, segment.p_filesz) != nullptr; break;
      case PT_GNU_EH_FRAME:
      case PT_GNU_RELRO: inPlace = loads_.hold(segment.p_vaddr, segment.p_memsz); break;
      case PT_PHDR:
        // PT_PHDR must map exactly the program headers the ELF header points to, and all e_phnum
        // of them.
        inPlace = loads_.fileBytes(segment.p_vaddr, segment.p_filesz) == bytes_ + header_.e_phoff &&
                  segment.p_filesz == header_.e_phnum * sizeof(Segment);
        break;
      case PT_TLS:
        // The TLS template must be file-backed, no larger than main memory, and its alignment must
        // be zero or a power of two no larger than kTlsAlignMax.
        inPlace = segment.p_filesz <= segment.p_memsz && segment.p_memsz <= MainMemory::kSize &&
                  segment.p_align <= kTlsAlignMax && (segment.p_align & (segment.p_align - 1)) == 0 &&
                  loads_.fileBytes(segment.p_vaddr, segment.p_filesz) != nullptr;
        break;
      default: break;
    }
    if (!inPlace) return "a segment lies outside its loadable segments";
  }
  return nullptr;
}

const char* ImageCheck::readDynamic() {
  for (const Segment& segment : segments_) {
    if (segment.p_type != PT_DYNAMIC) continue;
    // Exactly one PT_DYNAMIC is accepted.
    if (dynamicSegment_ != nullptr) return "it has more than one dynamic table";
    dynamicSegment_ = &segment;
  }
  if (dynamicSegment_ == nullptr) return "it has no dynamic table";
  const uint8_t* table = loads_.fileBytes(dynamicSegment_->p_vaddr, dynamicSegment_->p_filesz);
  if (table == nullptr) return "its dynamic table lies outside its loadable segments";
  // Only whole entries within p_filesz are read; a trailing part entry is ignored.
  for (size_t i = 0; i < dynamicSegment_->p_filesz / sizeof(ElfW(Dyn)); ++i) {
    const auto entry = readAt<ElfW(Dyn)>(table + i * sizeof(ElfW(Dyn)));
    switch (entry.d_tag) {
      case DT_NULL:
        // Text relocations are judged from the tags read before DT_NULL; when they are present,
        // relocatable no longer requires PF_W.
        textRelocations_ = has(DT_TEXTREL) || (value(DT_FLAGS) & DF_TEXTREL);
        return nullptr;
      case DT_NEEDED:
      case DT_SONAME:
      case DT_RPATH:
      case DT_RUNPATH:
      case DT_AUXILIARY:
      case DT_FILTER:
      case DT_AUDIT:
      // The string offsets are kept to be checked later, because DT_STRTAB and DT_STRSZ may come
      // after them in the table.
      case DT_DEPAUDIT: stringOffsets_.push_back(entry.d_un.d_val); break;
      default: break;
    }
    // A repeated tag overwrites the one before, so only its last value counts.
    dynamic_[entry.d_tag] = entry.d_un.d_val;
  }
  // A table with no DT_NULL within its file bytes is refused.
  return "its dynamic table has no end";
}

const char* ImageCheck::checkStrings() {
  stringsSize_ = value(DT_STRSZ);
  strings_ = loads_.fileBytes(value(DT_STRTAB), stringsSize_);
  // Requiring the last byte to be zero means any offset below stringsSize_ starts a terminated
  // string inside the table, so isString only has to compare offsets.
  if (!has(DT_STRTAB) || strings_ == nullptr || stringsSize_ == 0 || strings_[stringsSize_ - 1] != 0)
    return "its string table is damaged";
  if (!std::all_of(stringOffsets_.begin(), stringOffsets_.end(), [this](uint64_t at) { return isString(at); }))
    return "its dynamic table names a string outside its string table";
  return nullptr;
}

// The GNU hash table: a header of four words, the Bloom filter, the buckets and the
// chains of hash values that end at a value with its low bit set. Every chain walk
// ends at or before the end of the chain that starts at the highest bucket, and that
// end is the last symbol.
const char* ImageCheck::countGnuHashed() {
  constexpr const char* kDamaged = "its symbol hash table is damaged";
  const Address table = value(DT_GNU_HASH);
  const uint8_t* head = loads_.fileBytes(table, 16);
  if (head == nullptr) return kDamaged;
  // The header words used are the bucket count, the index of the first hashed symbol and the Bloom
  // filter's word count; the fourth word is not used.
  const auto buckets = readAt<uint32_t>(head), first = readAt<uint32_t>(head + 4), filter = readAt<uint32_t>(head + 8);
  if (buckets == 0 || filter == 0 || (filter & (filter - 1)) != 0) return kDamaged;
  // The Bloom filter words are address-sized, so the buckets begin after filter of them.
  const Address bucketsAt = table + 16 + uint64_t{filter} * sizeof(Address);
  const uint8_t* bucket = loads_.fileBytes(bucketsAt, uint64_t{buckets} * 4);
  if (bucket == nullptr) return kDamaged;
  uint32_t highest = 0;
  for (uint32_t i = 0; i < buckets; ++i) {
    const auto start = readAt<uint32_t>(bucket + 4 * i);
    // A bucket that is not empty must name a symbol at or past first.
    if (start != 0 && start < first) return kDamaged;
    highest = std::max(highest, start);
  }
  // With every bucket empty, only the symbols below first exist.
  symbols_ = first;
  if (highest == 0) return nullptr;
  const Address chains = bucketsAt + uint64_t{buckets} * 4;
  // The walk goes from the highest bucket's start until a hash has its low bit set: with first 3,
  // a highest start of 7 and the bit set at index 8, symbols_ becomes 9. A chain with no end bit
  // runs off its segment, where fileBytes fails.
  for (uint64_t symbol = highest;; ++symbol) {
    const uint8_t* hash = loads_.fileBytes(chains + (symbol - first) * 4, 4);
    if (hash == nullptr) return kDamaged;
    if (readAt<uint32_t>(hash) & 1) {
      symbols_ = symbol + 1;
      return nullptr;
    }
  }
}

// The classic hash table: the bucket and chain counts, the buckets, then one chain link
// per symbol; each link names a symbol, and no chain may come round to itself.
const char* ImageCheck::countHashed() {
  constexpr const char* kDamaged = "its symbol hash table is damaged";
  const Address table = value(DT_HASH);
  const uint8_t* head = has(DT_HASH) ? loads_.fileBytes(table, 8) : nullptr;
  if (head == nullptr) return kDamaged;
  const auto buckets = readAt<uint32_t>(head), symbols = readAt<uint32_t>(head + 4);
  // Buckets and chains together take buckets + symbols words; the 64-bit sum cannot overflow.
  const uint8_t* links = loads_.fileBytes(table + 8, (uint64_t{buckets} + symbols) * 4);
  if (buckets == 0 || links == nullptr) return kDamaged;
  // Each symbol may be reached only once across all chains, so every walk ends within symbols
  // steps: a chain 1 to 2 to 1 is refused when it reaches 1 the second time.
  std::vector<bool> reached(symbols, false);
  for (uint32_t i = 0; i < buckets; ++i) {
    for (uint32_t symbol = readAt<uint32_t>(links + 4 * i); symbol != STN_UNDEF;
         symbol = readAt<uint32_t>(links + 4 * (uint64_t{buckets} + symbol))) {
      if (symbol >= symbols || reached[symbol]) return kDamaged;
      reached[symbol] = true;
    }
  }
  symbols_ = symbols;
  return nullptr;
}

const char* ImageCheck::checkSymbols() const {
  constexpr const char* kDamaged = "its symbol table is damaged";
  // The table must hold symbols_ entries in file bytes.
  const uint8_t* table = loads_.fileBytes(value(DT_SYMTAB), symbols_ * sizeof(ElfW(Sym)));
  if (!has(DT_SYMTAB) || table == nullptr || (has(DT_SYMENT) && value(DT_SYMENT) != sizeof(ElfW(Sym))))
    return kDamaged;
  bool entryFound = false;
  for (uint64_t i = 0; i < symbols_; ++i) {
    const auto symbol = readAt<ElfW(Sym)>(table + i * sizeof(ElfW(Sym)));
    // Because the string table ends in a zero, a name offset inside it keeps isEntry's strcmp
    // inside the table.
    if (!isString(symbol.st_name)) return kDamaged;
    // The loader would call an indirect function as its own resolver while looking it up.
    if (ELF64_ST_TYPE(symbol.st_info) == STT_GNU_IFUNC) return kIndirect;
    // The entry symbol must pass entryInCode; more than one entry symbol is allowed as long as
    // each one passes.
    if (isEntry(symbol)) {
      if (!entryInCode(symbol)) return "its entry is not a function defined in its code";
      entryFound = true;
    }
    const bool code = ELF64_ST_TYPE(symbol.st_info) == STT_FUNC;
    // A function defined in the image, neither undefined nor absolute, must start in an executable
    // segment.
    if (code && symbol.st_shndx != SHN_UNDEF && symbol.st_shndx != SHN_ABS && !loads_.hold(symbol.st_value, 1, PF_X))
      return "a function it defines lies outside its code";
  }
  return entryFound ? nullptr : "it has no entry";
}

// A function defined in an executable segment, relocated with the image: neither
// undefined nor in a reserved section (absolute, common, ...).
bool ImageCheck::entryInCode(const ElfW(Sym)& symbol) const {
  // Reserved section indexes, SHN_LORESERVE and up, are refused for the entry even though
  // checkSymbols lets other functions have them.
  return ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_shndx != SHN_UNDEF &&
         symbol.st_shndx < SHN_LORESERVE && loads_.hold(symbol.st_value, 1, PF_X);
}

// The version tables: the loader walks the chains of needed and defined versions, each
// entry followed by its own chain, and looks up each symbol's version by its index
// among them. Each walk must lead onwards, so that no chain comes back to an entry
// already read and the walks end within the table.
const char* ImageCheck::checkVersions() const {
  constexpr const char* kDamaged = "its version tables are damaged";
  // An image with neither version table has nothing here to check.
  if (!has(DT_VERNEED) && !has(DT_VERDEF)) return nullptr;
  // DT_VERSYM holds one half-word per symbol.
  const uint8_t* versions = loads_.fileBytes(value(DT_VERSYM), symbols_ * sizeof(ElfW(Half)));
  if (!has(DT_VERSYM) || versions == nullptr) return kDamaged;
  const auto highestNeeded = highestNeededVersion();
  const auto highestDefined = highestDefinedVersion();
  if (!highestNeeded || !highestDefined) return kDamaged;
  const uint32_t highest = std::max(*highestNeeded, *highestDefined);
  // The low 15 bits of each symbol's version index (the top bit only marks it hidden) must not
  // exceed the highest index either table names: with 3 as the highest, 0x8004 is refused.
  for (uint64_t i = 0; highest != 0 && i < symbols_; ++i)
    if ((readAt<ElfW(Half)>(versions + 2 * i) & 0x7fff) > highest) return kDamaged;
  return nullptr;
}

std::optional<uint32_t> ImageCheck::highestNeededVersion() const {
  uint32_t highest = 0;
  Address at = value(DT_VERNEED);
  for (bool more = has(DT_VERNEED); more;) {
    const uint8_t* need = loads_.fileBytes(at, sizeof(ElfW(Verneed)));
    if (need == nullptr) return std::nullopt;
    const auto entry = readAt<ElfW(Verneed)>(need);
    // Each needed-file entry must have the current version, a name in the string table, and a
    // chain of versions of its own.
    if (entry.vn_version != VER_NEED_CURRENT || !isString(entry.vn_file) || entry.vn_aux == 0) return std::nullopt;
    Address version = at + entry.vn_aux;
    for (bool moreVersions = true; moreVersions;) {
      const uint8_t* bytes = loads_.fileBytes(version, sizeof(ElfW(Vernaux)));
      if (bytes == nullptr) return std::nullopt;
      const auto needed = readAt<ElfW(Vernaux)>(bytes);
      if (!isString(needed.vna_name)) return std::nullopt;
      // The needed version's index is kept in vna_other.
      highest = std::max<uint32_t>(highest, needed.vna_other & 0x7fff);
      moreVersions = needed.vna_next != 0;
      version += needed.vna_next;
    }
    more = entry.vn_next != 0;
    // The next needed-file entry must lie past the last version read, so the walk only moves
    // forward and reaches its end.
    if (more && at + entry.vn_next <= version) return std::nullopt;
    at += entry.vn_next;
  }
  return highest;
}

std::optional<uint32_t> ImageCheck::highestDefinedVersion() const {
  uint32_t highest = 0;
  Address at = value(DT_VERDEF);
  for (bool more = has(DT_VERDEF); more;) {
    const uint8_t* definition = loads_.fileBytes(at, sizeof(ElfW(Verdef)));
    if (definition == nullptr) return std::nullopt;
    const auto entry = readAt<ElfW(Verdef)>(definition);
    const uint8_t* name = loads_.fileBytes(at + entry.vd_aux, sizeof(ElfW(Verdaux)));
    // A definition must have the current version and a first auxiliary entry whose name lies in
    // the string table.
    if (entry.vd_version != VER_DEF_CURRENT || name == nullptr || !isString(readAt<ElfW(Verdaux)>(name).vda_name))
      return std::nullopt;
    highest = std::max<uint32_t>(highest, entry.vd_ndx & 0x7fff);
    more = entry.vd_next != 0;
    // vd_next is unsigned, so each step moves forward, and a chain that runs past the segments
    // ends at fileBytes.
    at += entry.vd_next;
  }
  return highest;
}

const char* ImageCheck::checkRelocations() const {
  constexpr const char* kDamaged = "its relocation tables are damaged";
  // A RELA table needs its size, and its entry size must be that of Elf Rela.
  if (has(DT_RELA) && (!has(DT_RELASZ) || value(DT_RELAENT) != sizeof(ElfW(Rela)))) return kDamaged;
  // The PLT table needs its size and must be in RELA form; REL form is refused.
  if (has(DT_JMPREL) && (!has(DT_PLTRELSZ) || value(DT_PLTREL) != DT_RELA)) return kDamaged;
  if (has(DT_PLTREL) && value(DT_PLTREL) != DT_RELA) return kDamaged;
  // DT_RELACOUNT gives how many leading entries are treated as relative.
  const char* problem = has(DT_RELA) ? checkRelocationTable(value(DT_RELA), value(DT_RELASZ), value(DT_RELACOUNT))
                                     : nullptr;
  // The PLT table has no relative prefix.
  if (problem == nullptr && has(DT_JMPREL)) problem = checkRelocationTable(value(DT_JMPREL), value(DT_PLTRELSZ), 0);
  return problem;
}

// The first `relative` relocations are applied as relative ones whatever their kind.
const char* ImageCheck::checkRelocationTable(Address table, uint64_t size, uint64_t relative) const {
  const uint8_t* entries = loads_.fileBytes(table, size);
  // The size must be a whole number of entries.
  if (entries == nullptr || size % sizeof(ElfW(Rela)) != 0) return "its relocation tables are damaged";
  for (uint64_t i = 0; i < size / sizeof(ElfW(Rela)); ++i) {
    const auto relocation = readAt<ElfW(Rela)>(entries + i * sizeof(ElfW(Rela)));
    const uint32_t kind = ELF64_R_TYPE(relocation.r_info);
    // Kind 0 is skipped only past the relative prefix; inside that prefix its target is still
    // checked.
    if (kind == 0 && i >= relative) continue;  // none: the loader skips it
    // The word a relocation writes must fit in a writable segment, or in any segment when the
    // image has text relocations.
    if (!relocatable(relocation.r_offset)) return "a relocation lies outside its writable segments";
    if (kind == kIndirectRelocation) return kIndirect;
    // The symbol index must lie below the symbol count, and copy relocations are refused.
    if (ELF64_R_SYM(relocation.r_info) >= symbols_ || kind == kCopyRelocation)
      return "its relocation tables are damaged";
  }
  return nullptr;
}

// Relative relocations packed as addresses and bitmaps of the words that follow them.
const char* ImageCheck::checkPackedRelocations() const {
  if (!has(DT_RELR)) return nullptr;
  const uint64_t size = value(DT_RELRSZ);
  const uint8_t* entries = loads_.fileBytes(value(DT_RELR), size);
  // Entries must be address-sized, and the table a whole number of them.
  if (entries == nullptr || value(DT_RELRENT) != sizeof(Address) || size % sizeof(Address) != 0)
    return "its relocation tables are damaged";
  Address next = 0;
  for (uint64_t i = 0; i < size / sizeof(Address); ++i) {
    Address entry = readAt<Address>(entries + i * sizeof(Address));
    // An even entry is an address to relocate; the words after it are what the next bitmap
    // describes.
    if ((entry & 1) == 0) {
      if (!relocatable(entry)) return "a relocation lies outside its writable segments";
      next = entry + sizeof(Address);
      continue;
    }
    // An odd entry is a bitmap whose bits above bit 0 mark the words starting at next. After
    // address 0x2000, next is 0x2008; the bitmap 0b101 marks only 0x2010.
    for (Address word = next; (entry >>= 1) != 0; word += sizeof(Address))
      if ((entry & 1) && !relocatable(word)) return "a relocation lies outside its writable segments";
    // A bitmap covers 63 words on a 64-bit machine, so next moves on 504 bytes: from 0x2008 to
    // 0x2200.
    next += (8 * sizeof(Address) - 1) * sizeof(Address);
  }
  return nullptr;
}

const char* ImageCheck::checkStartAndEndCode() const {
  constexpr const char* kOutside = "its start or end code lies outside its code";
  for (ElfW(Sxword) tag : {DT_INIT, DT_FINI})
    if (has(tag) && !loads_.hold(value(tag), 1, PF_X)) return kOutside;
  const std::pair<ElfW(Sxword), ElfW(Sxword)> arrays[] = {
      {DT_INIT_ARRAY, DT_INIT_ARRAYSZ}, {DT_FINI_ARRAY, DT_FINI_ARRAYSZ}, {DT_PREINIT_ARRAY, DT_PREINIT_ARRAYSZ}};
  for (const auto& [array, size] : arrays) {
    // An array with neither tag is skipped; having only one of the two is refused.
    if (!has(array) && !has(size)) continue;
    if (!has(array) || !has(size) || value(size) % sizeof(Address) != 0) return kOutside;
    // An array that is not empty must lie within one loaded segment, whatever that segment's
    // flags.
    if (value(size) != 0 && !loads_.hold(value(array), value(size))) return kOutside;
  }
  return nullptr;
}

}  // namespace

bool forThisMachine(const uint8_t* bytes, size_t size) {
  const ElfW(Ehdr)& own = __ehdr_start;
  // Class, byte order, type and machine must match the console's own header; a type other than
  // ET_DYN is refused.
  return size >= kIdentitySize && std::memcmp(bytes, ELFMAG, SELFMAG) == 0 &&
         bytes[EI_CLASS] == own.e_ident[EI_CLASS] && bytes[EI_DATA] == own.e_ident[EI_DATA] &&
         readAt<ElfW(Half)>(bytes + offsetof(ElfW(Ehdr), e_type)) == ET_DYN &&
         readAt<ElfW(Half)>(bytes + offsetof(ElfW(Ehdr), e_machine)) == own.e_machine;
}

std::optional<ElfW(Ehdr)> hostHeader(const uint8_t* bytes, size_t size) {
  // The full header must be present before it is read.
  if (size < sizeof(ElfW(Ehdr)) || !forThisMachine(bytes, size)) return std::nullopt;
  const auto header = readAt<ElfW(Ehdr)>(bytes);
  // Program headers are read as Segment at that stride, so any other entry size is refused.
  if (header.e_phentsize != sizeof(Segment)) return std::nullopt;
  return header;
}

// nullptr means the image passed every check.
const char* imageProblem(const uint8_t* bytes, size_t size) { return ImageCheck(bytes, size).run(); }
