// The install script reader. It does not read lines: it walks the bytes and acts on a comment
// mark and five keywords wherever they stand outside values and comments.
#include <boot/disc_drive.h>
#include <boot/install_script.h>

#include <sdk/fileio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

InstallScriptTable ScriptTable;

namespace {

// The whole script is read into this buffer at once.
unsigned char scriptBuffer[kMaxScriptBytes];

class Scanner {
 public:
  Scanner(const unsigned char* data, int length) : data_(data), length_(length) {}

  void run() {
    int p = 0;
    while (p < length_) {
      // Each test is tried where the previous one left off, so text past a value cut at its
      // maximum is scanned too; a separator hands over straight to the next _TITLE.
      if (at(p, "*")) p = take(p + 1, nullptr, kMaxCommentLength);
      if (at(p, "_TITLE")) p = takeTitle(p);
      if (at(p, "_SEPARATOR")) {
        p = nextTitle(valueStart(p, "_SEPARATOR"));
        continue;
      }
      if (at(p, "_DESCRIPTION")) p = take(valueStart(p, "_DESCRIPTION"), field(&ScriptEntry::description), kScriptTextSize - 1);
      if (at(p, "_ELF")) p = takePath(valueStart(p, "_ELF"), field(&ScriptEntry::startPath));
      if (at(p, "_CPY")) p = takePath(valueStart(p, "_CPY"), nextFileToCopy());
      if (at(p, "_ICON")) p = takeIcon(valueStart(p, "_ICON"));
      ++p;
    }
  }

 private:
  bool at(int p, const char* keyword) const {
    const int size = static_cast<int>(std::strlen(keyword));
    return p >= 0 && p <= length_ - size && std::memcmp(data_ + p, keyword, static_cast<size_t>(size)) == 0;
  }

  // The value begins after the keyword and the one byte behind it, whatever that byte is.
  int valueStart(int p, const char* keyword) const {
    return std::min(p + static_cast<int>(std::strlen(keyword)) + 1, length_);
  }

  bool endsValue(int p) const { return p >= length_ || data_[p] == '\r' || data_[p] == 0; }

  // Copies a value of at most `max` characters into `out` (or drops it when out is null) and
  // returns where it ended: at its CR or zero byte, at the end of the data, or at the first
  // byte past the maximum.
  int take(int p, char* out, int max) const {
    int taken = 0;
    for (; taken < max && !endsValue(p); ++p, ++taken)
      if (out) out[taken] = static_cast<char>(data_[p]);
    if (out) out[taken] = 0;
    return p;
  }

  // A path is taken like any value; one cut at its maximum would name another file, so its
  // entry is marked for the installer to refuse.
  int takePath(int p, char* out) {
    const int end = take(p, out, kScriptTextSize - 1);
    if (current_ && !endsValue(end)) current_->pathCut = true;
    return end;
  }

  int takeTitle(int p) {
    if (ScriptTable.count < kMaxScriptEntries) {
      current_ = &ScriptTable.entries[ScriptTable.count++];
      // A new entry starts empty: nothing of an earlier script stays in it.
      std::memset(current_, 0, sizeof *current_);
    } else {
      current_ = nullptr;  // applications past the table are read past and dropped
    }
    return take(valueStart(p, "_TITLE"), field(&ScriptEntry::title), kMaxTitleLength);
  }

  char* field(char (ScriptEntry::*member)[kScriptTextSize]) const {
    return current_ ? current_->*member : nullptr;
  }

  // The place of the next file to copy; none past the table, where the file is only counted.
  char* nextFileToCopy() const {
    if (!current_) return nullptr;
    const int32_t k = current_->fileCount++;
    return k < kMaxFilesToCopy ? current_->filesToCopy[k] : nullptr;
  }

  // Two names split at the first blank, together at most 255 characters besides that blank.
  int takeIcon(int p) {
    char* out = field(&ScriptEntry::icon1);
    char* second = field(&ScriptEntry::icon2);
    if (out) out[0] = second[0] = 0;
    bool inSecond = false;
    int used = 0;  // characters written to the current name
    for (int taken = 0; taken < kScriptTextSize - 1 && !endsValue(p); ++p) {
      if (!inSecond && data_[p] == ' ') {
        if (out) out[used] = 0;
        inSecond = true;
        out = second;
        used = 0;
        continue;
      }
      if (out) out[used] = static_cast<char>(data_[p]);
      ++used;
      ++taken;
    }
    if (out) out[used] = 0;
    return p;
  }

  int nextTitle(int p) const {
    while (p < length_ && !at(p, "_TITLE")) ++p;
    return p;
  }

  const unsigned char* data_;
  int length_;
  ScriptEntry* current_ = nullptr;  // opened by the latest _TITLE
};

}  // namespace

void scanInstallScript(const unsigned char* data, int length) {
  ScriptTable.count = 0;
  Scanner(data, length).run();
}

int32_t readInstallScript(const char* root) {
  ScriptTable.count = 0;
  char name[kScriptTextSize];
  std::snprintf(name, sizeof name, "%sinstall.dat", root);
  int file = fioOpen(name, FIO_RDONLY);
  if (file < 0) {
    std::snprintf(name, sizeof name, "%sINSTALL.DAT", root);
    file = fioOpen(name, FIO_RDONLY);
    if (file < 0) return -1;
  }
  const int size = fioLseek(file, 0, FIO_SEEK_END);
  fioLseek(file, 0, FIO_SEEK_SET);
  const int length = size > 0 ? fioRead(file, scriptBuffer, std::min(size, kMaxScriptBytes)) : 0;
  fioClose(file);
  if (length > 0) scanInstallScript(scriptBuffer, length);
  stopDisc();
  return 0;
}
