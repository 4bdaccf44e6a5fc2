#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/message_box.h"

namespace corvane {

// Message boxes for tests: records every box and gives the scripted answers in turn;
// once the script is used up each box answers with its first button.
class ScriptedMessageBox : public MsgBox {
 public:
  ScriptedMessageBox() = default;
  explicit ScriptedMessageBox(std::deque<Answer> answers) : answers_(std::move(answers)) {}

  void add_answer(Answer answer) { answers_.push_back(answer); }
  const std::vector<Message>& shown() const { return shown_; }
  void clear() { shown_.clear(); }
  // Runs as each box is shown, before it is answered: a test looks at the screen behind it.
  std::function<void(const Message&)> on_present;

 protected:
  Answer present(const Message& message) override;

 private:
  std::deque<Answer> answers_;
  std::vector<Message> shown_;
};

}  // namespace corvane
