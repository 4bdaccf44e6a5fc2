// The small modal prompt in which EDIT of a separator lets the user change the
// separator's text. It reads the text from, and writes the answer back to, the
// project window's hidden label `separator`: OK leaves the typed text there,
// CANCEL leaves it empty. OK refuses a text with no Windows-1252 form, or one that
// holds "_TITLE", in a box, and the prompt stays open with the text as typed.
#pragma once

class QLabel;
class QWidget;

namespace corvane {
class MsgBox;
}

namespace corvane::ui {

// Runs the prompt; true when the user confirmed.
bool ask_separator_text(QLabel& separator, MsgBox& messages, QWidget* parent);

}  // namespace corvane::ui
