/*
 * Holds the letter readRomVersion sets and fillDefaults reads.
 */
#include <common/region.h>

char regionLetter;
