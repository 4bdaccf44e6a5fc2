// Runs a shell command from a test, such as a run of corvane-console.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// The command's exit code, with what it printed on both outputs in output; -1 when it
// did not exit.
inline int runCommand(const std::string& command, std::string& output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
