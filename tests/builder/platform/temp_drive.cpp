/*
 * Gives each test its own host folder from mkdtemp, with subfolders standing for drive c: and for
 * drive e: labelled "PEN", and deletes the whole tree on destruction. put, contents and exists
 * turn a Windows-form path into a host path through drives().to_host, so tests work with paths
 * such as c:\work\keep.txt. fs_ is built from drives() in the initializer list, so it relies on
 * base_, c_root_ and e_root_ being declared before it.
 */
#include "temp_drive.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace corvane::testing {

namespace {

std::filesystem::path make_base() {
  std::string pattern = (std::filesystem::temp_directory_path() / "corvane-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to be a writable buffer, and
  // the folder it returns is new and unique for this run.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

TempDrives::TempDrives()
    : base_(make_base()), c_root_(base_ / "c"), e_root_(base_ / "PEN"), fs_(drives()) {
  std::filesystem::create_directories(c_root_);
  std::filesystem::create_directories(e_root_);
}

TempDrives::~TempDrives() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing if the tree cannot be removed.
  std::filesystem::remove_all(base_, ec);
}

DriveMap TempDrives::drives() const {
  return DriveMap({{'c', c_root_, ""}, {'e', e_root_, "PEN"}});
}

// Dereferences the result of to_host directly, so callers pass only paths on drives c: and e:.
std::filesystem::path TempDrives::host(std::string_view windows_path) const {
  return *drives().to_host(windows_path);
}

void TempDrives::put(std::string_view windows_path, std::string_view bytes) const {
  const auto path = host(windows_path);
  // Creates the missing parent folders first, so one call can lay down a file deep inside a new
  // application folder.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string TempDrives::contents(std::string_view windows_path) const {
  std::ifstream in(host(windows_path), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool TempDrives::exists(std::string_view windows_path) const {
  return std::filesystem::exists(host(windows_path));
}

}  // namespace corvane::testing
