#include "platform/plugin_image_reader.h"

#include <cstring>

#include "code_page/code_page.h"

namespace corvane {

namespace {

template <typename Proc>
Proc find(const Library& library, const char* name) {
  return reinterpret_cast<Proc>(library.symbol(name));
}

template <std::size_t N>
void store(char (&field)[N], const std::string& text) {
  const std::size_t length = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

}  // namespace

bool PluginImageReader::load() {
  if (library_) return true;
  auto library = loader_.load(library_name_);
  if (!library) return false;
  open_ = find<OpenArchiveProc>(*library, "OpenArchive");
  read_header_ = find<ReadHeaderProc>(*library, "ReadHeader");
  process_file_ = find<ProcessFileProc>(*library, "ProcessFile");
  close_ = find<CloseArchiveProc>(*library, "CloseArchive");
  if (!open_ || !read_header_ || !process_file_ || !close_) return false;
  library_ = std::move(library);
  return true;
}

std::optional<std::string> PluginImageReader::host_path(const std::string& windows_path) const {
  const auto host = drives_.to_host(from_code_page(windows_path));
  if (!host) return std::nullopt;
  return host->string();
}

std::optional<std::pair<std::string, std::string>> PluginImageReader::below_root(
    const std::string& windows_path) const {
  const auto target = drives_.names_below_root(from_code_page(windows_path));
  if (!target) return std::nullopt;
  // The drive map takes the path in UTF-8; the names below the root go back to the code page,
  // exactly, since the plugin writes them under their host names itself.
  std::string names;
  for (const std::string& name : target->names) {
    const auto own = code_page_name(name);
    if (!own) return std::nullopt;
    names += (names.empty() ? "" : "/") + *own;
  }
  return std::make_pair(target->root.string(), names);
}

void* PluginImageReader::OpenArchive(OpenArchiveData& request) {
  if (!load()) {
    request.OpenResult = IsoPlugin::open_failed;
    return nullptr;
  }
  arc_name_ = request.ArcName ? request.ArcName : "";
  const auto host = host_path(arc_name_);
  if (!host) {
    request.OpenResult = IsoPlugin::open_failed;
    return nullptr;
  }
  host_arc_name_ = *host;
  OpenArchiveData host_request = request;
  host_request.ArcName = host_arc_name_.data();
  void* handle = open_(&host_request);
  request.OpenResult = host_request.OpenResult;
  request.CmtSize = host_request.CmtSize;
  request.CmtState = host_request.CmtState;
  return handle;
}

int PluginImageReader::ReadHeader(void* handle, HeaderData& header) {
  if (!load()) return IsoPlugin::bad_archive;
  const int code = read_header_(handle, &header);
  if (host_arc_name_ == header.ArcName) store(header.ArcName, arc_name_);
  return code;
}

int PluginImageReader::ProcessFile(void* handle, int operation, const std::string& dest_path,
                                   const std::string& dest_name) {
  if (!load()) return IsoPlugin::bad_archive;
  // Only an extraction writes, so only it needs the host paths.
  if (operation != IsoPlugin::extract) return process_file_(handle, operation, nullptr, nullptr);
  // With no folder the name is the whole path and is mapped itself. Either way the plugin gets
  // the drive's host folder and the names below it in the code page.
  const bool whole = dest_path.empty();
  const auto place = below_root(whole ? dest_name : dest_path);
  if (!place) return IsoPlugin::create_failed;
  auto [root, name] = *place;
  if (!whole) {
    if (!name.empty()) name += '/';
    name += dest_name;
  }
  if (name.empty()) return IsoPlugin::create_failed;  // the drive root is no entry's place
  return process_file_(handle, operation, root.data(), name.data());
}

int PluginImageReader::CloseArchive(void* handle) {
  if (!load()) return IsoPlugin::close_failed;
  return close_(handle);
}

}  // namespace corvane
