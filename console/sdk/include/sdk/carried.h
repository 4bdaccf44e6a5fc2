// Files a program carries inside its own image, placed there by the build
// (corvane_carry in cmake/carry.cmake).
//
// A carried file is laid out as its bytes, zero bytes up to the next multiple of
// four, one 32-bit zero word, then its length in bytes as a 32-bit little-endian
// word. CARRIED_FILE(name) declares its start `name` and that length word
// `name_size`.
//
// A carried picture or font (CARRIED_DATA) is its bytes alone, at a 128-byte
// aligned place, with no length word.
#pragma once

#include <cstdint>

#define CARRIED_FILE(name)                  \
  extern "C" const unsigned char name[];    \
  extern "C" const uint32_t name##_size

#define CARRIED_DATA(name) extern "C" const unsigned char name[]
