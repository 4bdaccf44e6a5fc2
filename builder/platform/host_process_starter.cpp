#include "platform/host_process_starter.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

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

// A pipe for a child's error output; both ends are closed on every way out.
class ErrorPipe {
 public:
  ErrorPipe() {
    if (::pipe2(ends_, O_CLOEXEC) != 0) ends_[0] = ends_[1] = -1;
  }
  ~ErrorPipe() {
    close_write_end();
    if (ends_[0] >= 0) ::close(ends_[0]);
  }
  ErrorPipe(const ErrorPipe&) = delete;
  ErrorPipe& operator=(const ErrorPipe&) = delete;

  bool open() const { return ends_[0] >= 0; }
  int read_end() const { return ends_[0]; }
  int write_end() const { return ends_[1]; }
  // The child holds its own copy; the builder's must go so that reading ends with the child.
  void close_write_end() {
    if (ends_[1] >= 0) ::close(ends_[1]);
    ends_[1] = -1;
  }

 private:
  int ends_[2] = {-1, -1};
};

// Reads a pipe to its end, so that the writer never waits on it, and keeps the start of its first
// line, without the line end.
std::string first_line_of(int fd) {
  std::string line;
  bool ended = false;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (ended) continue;
    std::string_view chunk(buffer, static_cast<std::size_t>(got));
    const std::size_t end = chunk.find('\n');
    ended = end != std::string_view::npos;
    chunk = chunk.substr(0, end);
    constexpr std::size_t kLimit = ProcessEnd::kErrorLineLimit;
    if (line.size() < kLimit) line.append(chunk.substr(0, kLimit - line.size()));
  }
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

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

ProcessEnd HostProcessStarter::exec_wait(const ProcessCommand& command) {
  const auto program = drives_.to_host(command.program);
  const auto folder = drives_.to_host(command.folder);
  std::vector<std::string> words = split_command_line(command.command_line);
  if (!program || !folder || words.empty()) return {};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ErrorPipe errors;
  FileActions actions;
  if (!errors.open() || posix_spawn_file_actions_addchdir_np(actions.get(), folder->c_str()) != 0 ||
      posix_spawn_file_actions_adddup2(actions.get(), errors.write_end(), STDERR_FILENO) != 0)
    return {};
  pid_t pid = 0;
  if (::posix_spawn(&pid, program->c_str(), actions.get(), nullptr, argv.data(), environ) != 0) return {};
  errors.close_write_end();
  std::string line = first_line_of(errors.read_end());
  return {wait_for(pid), std::move(line)};
}

}  // namespace corvane
