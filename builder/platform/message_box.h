#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The builder's title, carried by every message box that has no title of its own.
inline constexpr std::string_view kAppTitle = "CORVANE 1.0";

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// Buttons and icon of a box, written like the Windows style flags: Buttons::YesNo | Icon::Question.
struct MessageStyle {
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  bool operator==(const MessageStyle&) const = default;
};

constexpr MessageStyle operator|(Buttons buttons, Icon icon) { return {buttons, icon}; }

// One modal message box as shown.
struct Message {
  std::string text;
  MessageStyle style;
  std::string title;
};

// The answer of a scripted box that has no answer scripted for it: its first button.
Answer first_answer(Buttons buttons);

// Modal message boxes. Texts are UTF-8; line breaks are CR LF as in the builder's texts.
class MsgBox {
 public:
  virtual ~MsgBox() = default;

  // Shows a box and waits for the user's answer.
  Answer show(std::string text, MessageStyle style = {}, std::string title = std::string(kAppTitle)) {
    return present(Message{std::move(text), style, std::move(title)});
  }

 protected:
  virtual Answer present(const Message& message) = 0;
};

}  // namespace corvane
