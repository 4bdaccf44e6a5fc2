// The trial load of a program image: the system loader loads it once in a child process
// before the console loads it, so that a crash or a hang of the loader, or start code
// that makes console calls, ends only the child. Nothing the child does reaches the
// console's devices, output or snapshots: a console call ends the child at once, the
// console's open files are closed in it, the memory it shares with the console or a file
// is unmapped in it, a system-call filter keeps it from writing files or sending
// anything anywhere, and its end leaves no core file.
#pragma once

#include <cstddef>
#include <string>

// How much of what the system loader says about an image goes into a refusal's reason, in bytes.
constexpr size_t kLoaderMessageLimit = 200;

// Whether the system loader loads and unloads the image in the open file, by that name,
// in a child process without crashing, getting stuck or making a console call; the
// reason in problem when not. A load that the loader refuses is left to the real load
// to report.
bool loadsInChild(int file, const std::string& name, std::string& problem);

// In a trial load's child, ends it at once: its start code made a console call. Every
// console call comes here first.
void endIfTrialLoad();
