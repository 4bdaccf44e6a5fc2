// How the test programs start another program: the carried program starter copied into
// place, then the kernel's hand-over to it with the path as both arguments.
#pragma once

// Returns only when the starter cannot be copied or the kernel refuses the hand-over.
void startThroughStarter(const char* path);
