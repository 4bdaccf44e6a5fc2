// Names and texts go into the system's own files and media in Windows-1252. A name, title or
// description that has no form there (a character the code page lacks) is never written as "?",
// and a control character never goes into a line of the install script: the step that would
// write it refuses it, in a box that names it, before it writes anything. So does a separator
// whose text or description holds "_TITLE", where the console would start an application.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/project.h"
#include "platform/message_box.h"

namespace corvane {

// The first of `names` that has no Windows form, as has_windows_form tells.
std::optional<std::string> unwritable_name(std::initializer_list<std::string_view> names);

// The first character of a title or description that has no Windows form, as has_windows_form
// tells. What ends a script value passes (kScriptValueEnds): a line break, as a description holds
// them, and a zero byte, as a field never filled holds them.
std::optional<std::string> unwritable_character(std::string_view text);

// Refuses `name`, when there is one, with a critical box titled "Error" that names it (its control
// characters shown as "?") and says it cannot be written, or read; tells whether it did.
bool refuse_unwritable(MsgBox& messages, const std::optional<std::string>& name);
bool refuse_unreadable(MsgBox& messages, const std::optional<std::string>& name);

// Refuses a title or description (`what`) that holds a character with no Windows form, as
// unwritable_character finds it, with a critical box titled "Error" that names the character;
// tells whether it did.
bool refuse_unwritable_text(MsgBox& messages, std::string_view what, std::string_view text);

// Refuses the title or description of a separator whose script line holds "_TITLE", with a
// critical box titled "Error" that names the text and the word: after a separator the console's
// reader goes to the next "_TITLE" wherever it stands and starts an application there. A title
// that is not a separator's passes, with its description. Tells whether it did.
bool refuse_entry_start(MsgBox& messages, std::string_view title, std::string_view description);
// Refuses, as above, the first separator of the project that holds "_TITLE"; tells whether it did.
bool refuse_entry_starts(MsgBox& messages, const Project& project);

// Refuses, as above, the first title, description or name in the project that cannot be written,
// entry by entry in the order of their fields; separators hold only a title and a description.
// Tells whether it did.
bool refuse_unwritable(MsgBox& messages, const Project& project);

}  // namespace corvane
