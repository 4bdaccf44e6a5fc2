// Emotion Engine kernel calls: cache control, handing the machine over to another
// program, and the empty counting loop that busy waits are built from.
#pragma once

#include <cstdint>

// Cache operations for FlushCache.
inline constexpr int kWritebackDataCache = 0;
inline constexpr int kInvalidateInstructionCache = 2;

void FlushCache(int operation);

// Ends the calling program and starts the code at entry with the given arguments.
// Returns only when the kernel refuses the hand-over.
int ExecPS2(void* entry, void* gp, int argc, char** argv);

// Runs an empty counting loop of the given number of iterations; each iteration is
// eight instructions (four no-operations, the decrement, one no-operation, the loop
// branch and its delay-slot no-operation). Takes one clock per instruction.
void eeIdleLoop(uint32_t iterations);
