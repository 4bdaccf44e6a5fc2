#include "platform/host_process_starter.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace corvane {

namespace {

// Frees the spawn file actions on every way out.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

ExitStatus wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace

std::vector<std::string> split_command_line(std::string_view command_line) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while ((pos = command_line.find_first_not_of(" \t", pos)) != std::string_view::npos) {
    const std::size_t end = std::min(command_line.find_first_of(" \t", pos), command_line.size());
    words.emplace_back(command_line.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

ExitStatus HostProcessStarter::exec_wait(const ProcessCommand& command) {
  const auto program = drives_.to_host(command.program);
  const auto folder = drives_.to_host(command.folder);
  std::vector<std::string> words = split_command_line(command.command_line);
  if (!program || !folder || words.empty()) return std::nullopt;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  FileActions actions;
  if (posix_spawn_file_actions_addchdir_np(actions.get(), folder->c_str()) != 0) return std::nullopt;
  pid_t pid = 0;
  if (::posix_spawn(&pid, program->c_str(), actions.get(), nullptr, argv.data(), environ) != 0)
    return std::nullopt;
  return wait_for(pid);
}

}  // namespace corvane
