/*
 * Picks the answer of a box that has no scripted one: its first button, so YesNo gives Yes.
 */
#include "platform/message_box.h"

namespace corvane {

Answer first_answer(Buttons buttons) {
  switch (buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    case Buttons::Ok:
    case Buttons::OkCancel: break;
  }
  return Answer::Ok;
}

}  // namespace corvane
