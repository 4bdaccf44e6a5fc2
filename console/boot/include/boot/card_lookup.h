// Whether a name on memory card 1 is taken, as the installer asks before it writes. Only an
// answer of "no such file" makes a name free: a look that fails otherwise cannot tell, and
// nothing is deleted or written over on such an answer.
#pragma once

#include <cstdint>

enum CardLookup : int32_t { kCardThere, kCardMissing, kCardUnknown };

// A file at path, with its size when it is there.
CardLookup lookUpCardFile(const char* path, int32_t& size);
// A folder at path; a file of that name is no folder.
CardLookup lookUpCardFolder(const char* path);
