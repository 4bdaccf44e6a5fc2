// Giving up the memory a process shares with others: what the trial load's child does
// before an image's start code runs in it, so that no store of that code reaches the
// console's memory or a file (a window's graphics driver maps its cache file shared, and a
// window's image may be shared memory).
#pragma once

// Unmaps every shared mapping of the calling process, read-only ones too (one of a file
// open for writing could be made writable again); false when the mappings cannot be listed
// or one cannot be unmapped. It makes system calls only, with no memory allocated, so a
// child forked from a process that has threads may call it.
bool dropSharedMappings();
