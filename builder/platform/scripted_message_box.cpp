/*
 * Records each box, runs on_present, then gives the next scripted answer, or the first button once
 * the script is empty.
 */
#include "platform/scripted_message_box.h"

namespace corvane {

Answer ScriptedMessageBox::present(const Message& message) {
  shown_.push_back(message);
  if (on_present) on_present(message);
  if (answers_.empty()) return first_answer(message.style.buttons);
  const Answer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace corvane
