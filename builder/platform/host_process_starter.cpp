#include "platform/host_process_starter.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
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

// A pipe for a child's error output; both ends are closed on every way out. The builder's end does
// not block, so that it can stop reading once the child has ended.
class ErrorPipe {
 public:
  ErrorPipe() {
    if (::pipe2(ends_, O_CLOEXEC) != 0 || ::fcntl(ends_[0], F_SETFL, O_NONBLOCK) != 0) close_ends();
  }
  ~ErrorPipe() { close_ends(); }
  ErrorPipe(const ErrorPipe&) = delete;
  ErrorPipe& operator=(const ErrorPipe&) = delete;

  bool open() const { return ends_[0] >= 0; }
  int read_end() const { return ends_[0]; }
  int write_end() const { return ends_[1]; }
  // The child holds its own copy; the builder's must go so that the pipe closes with the child.
  void close_write_end() {
    if (ends_[1] >= 0) ::close(ends_[1]);
    ends_[1] = -1;
  }

 private:
  void close_ends() {
    close_write_end();
    if (ends_[0] >= 0) ::close(ends_[0]);
    ends_[0] = -1;
  }

  int ends_[2] = {-1, -1};
};

// A descriptor that becomes readable when a child process has ended, or none (-1) where the
// system has none to give; closed on every way out.
class EndWatch {
 public:
  explicit EndWatch(pid_t pid) {
#ifdef SYS_pidfd_open
    fd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#endif
  }
  ~EndWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  EndWatch(const EndWatch&) = delete;
  EndWatch& operator=(const EndWatch&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// The start of the first line of a stream, without the line end, taken chunk by chunk.
class FirstLine {
 public:
  void take(std::string_view chunk) {
    if (ended_) return;
    const std::size_t end = chunk.find('\n');
    ended_ = end != std::string_view::npos;
    chunk = chunk.substr(0, end);
    if (line_.size() < kLimit) line_.append(chunk.substr(0, kLimit - line_.size()));
  }
  // Nothing later in the stream can change the line.
  bool complete() const { return ended_ || line_.size() >= kLimit; }
  std::string text() && {
    if (line_.ends_with('\r')) line_.pop_back();
    return std::move(line_);
  }

 private:
  static constexpr std::size_t kLimit = ProcessEnd::kErrorLineLimit;
  std::string line_;
  bool ended_ = false;
};

// What a pipe was found to be by a read: open (and something was read), empty for now, or closed.
enum class Pipe { kOpen, kEmpty, kClosed };

// Reads one chunk of what the pipe holds into the line, without waiting.
Pipe read_chunk(int fd, FirstLine& line) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return Pipe::kEmpty;
    if (got <= 0) return Pipe::kClosed;
    line.take({buffer, static_cast<std::size_t>(got)});
    return Pipe::kOpen;
  }
}

// Waits until the pipe has something to read or has closed, or the child has ended; true when the
// child has ended. A failed wait counts as something to read, so that reading goes on.
bool child_ended(int fd, int end_fd) {
  pollfd watched[] = {{fd, POLLIN, 0}, {end_fd, POLLIN, 0}};  // poll passes over a watch of -1
  int ready;
  while ((ready = ::poll(watched, 2, -1)) < 0 && errno == EINTR) {
  }
  return ready > 0 && watched[1].revents != 0;
}

// Reads a child's error pipe while the child runs, so that the child never waits on it, and keeps
// the start of the first line. Once the child has ended, only what the pipe already holds is read,
// as far as the line needs: a process the child left behind may hold the pipe open for ever.
// Without a watch on the child's end, the pipe is read until it closes.
std::string first_line_of(int fd, int end_fd) {
  FirstLine line;
  while (!child_ended(fd, end_fd)) {
    if (read_chunk(fd, line) == Pipe::kClosed) return std::move(line).text();
  }
  while (!line.complete() && read_chunk(fd, line) == Pipe::kOpen) {
  }
  return std::move(line).text();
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
  const EndWatch end(pid);
  std::string line = first_line_of(errors.read_end(), end.fd());
  return {wait_for(pid), std::move(line)};
}

}  // namespace corvane
