// A common-dialog backend that answers from a script and records every
// request, so that tests drive the file dialogs without a person.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/common_dialog_backend.h"

namespace corvane {

// Each file-dialog call is first recorded, then answered from the front of fileAnswers; when the
// queue is empty the call answers as a cancel.
class ScriptedCommonDialog : public CommonDialogBackend {
 public:
  // One answer of a file dialog: a confirmed path, or a cancel (nullopt).
  struct FileAnswer {
    std::optional<std::string> path;
    std::int32_t filterIndex = 1;
    std::int32_t addedFlags = 0;
  };

  // Queues a confirmed answer; filterIndex and addedFlags are copied into the request record only
  // when this answer is used.
  void answerFile(std::string path, std::int32_t filterIndex = 1, std::int32_t addedFlags = 0) {
    fileAnswers.push_back({std::move(path), filterIndex, addedFlags});
  }
  // Queues a cancel: the call consumes it and returns false without changing the record.
  void cancelFile() { fileAnswers.push_back({std::nullopt}); }

  bool getOpenFileName(OpenFileRecord& record) override { return answer(record); }
  bool getSaveFileName(OpenFileRecord& record) override { return answer(record); }
  bool chooseColor(ChooseColorRecord& record) override {
    colorRequests.push_back(record);
    return next(colorAnswers, record);
  }
  bool chooseFont(ChooseFontRecord& record) override {
    fontRequests.push_back(record);
    return next(fontAnswers, record);
  }
  bool winHelp(std::uintptr_t, const std::string& helpFile, std::int32_t, std::int32_t) override {
    helpRequests.push_back(helpFile);
    return helpSucceeds;
  }
  bool printDlg(PrintDialogRecord& record) override {
    printRequests.push_back(record);
    return next(printAnswers, record);
  }
  std::int32_t extendedError() override { return lastExtendedError; }

  // Used front first, one answer per call of either the open or the save dialog, so a test queues
  // them in call order.
  std::deque<FileAnswer> fileAnswers;
  // Each file request is stored as it arrived, before any answer is written into it.
  std::vector<OpenFileRecord> fileRequests;
  // Colour, font and printer answers: the record handed back, or a failure.
  std::deque<std::optional<ChooseColorRecord>> colorAnswers;
  std::deque<std::optional<ChooseFontRecord>> fontAnswers;
  std::deque<std::optional<PrintDialogRecord>> printAnswers;
  std::vector<ChooseColorRecord> colorRequests;
  std::vector<ChooseFontRecord> fontRequests;
  std::vector<PrintDialogRecord> printRequests;
  std::vector<std::string> helpRequests;
  bool helpSucceeds = true;
  std::int32_t lastExtendedError = 0;

 private:
  bool answer(OpenFileRecord& record) {
    fileRequests.push_back(record);
    if (fileAnswers.empty()) return false;
    FileAnswer reply = fileAnswers.front();
    fileAnswers.pop_front();
    if (!reply.path) return false;
    const std::string& path = *reply.path;
    // The path gets a trailing NUL as a dialog buffer holds it. The title is what follows the last
    // backslash: "C:\g\a.prj" gives "a.prj"; with no backslash, npos plus one wraps to 0 and the
    // whole path is used.
    record.lpstrFile = path + std::string(1, '\0');
    record.lpstrFileTitle = path.substr(path.find_last_of('\\') + 1) + std::string(1, '\0');
    record.nFilterIndex = reply.filterIndex;
    // OR-ing keeps the flags the caller set and adds the scripted ones.
    record.Flags |= reply.addedFlags;
    return true;
  }
  template <typename Record>
  static bool next(std::deque<std::optional<Record>>& answers, Record& record) {
    // An empty queue and a queued failure both return false, but only a queued failure is
    // consumed.
    if (answers.empty() || !answers.front()) {
      if (!answers.empty()) answers.pop_front();
      return false;
    }
    // The queued record replaces the caller's whole record, including the fields the caller filled
    // in.
    record = *answers.front();
    answers.pop_front();
    return true;
  }
};

}  // namespace corvane
