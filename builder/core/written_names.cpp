/*
 * Words the refusals for names and texts that cannot be written and shows them in a critical box.
 * Private helpers compose each message, and refuse shows it and reports whether it did. The public
 * functions scan names, characters, one entry's fields or a whole project, and they stop at the
 * first refusal, so a call shows at most one box.
 */
#include "core/written_names.h"

#include <cstdio>

#include "core/install_script.h"
#include "code_page/code_page.h"
#include "platform/file_system.h"

namespace corvane {

namespace {

// Where the console's reader starts an application.
constexpr std::string_view kEntryStart = "_TITLE";

std::string name_refusal(const std::string& name, std::string_view cannot_be) {
  return "The name \"" + shown_text(name) + "\" cannot be " + std::string(cannot_be) +
         ": it has characters outside Windows-1252 or control characters.";
}

// A character as a box names it: itself, or its code point where a box shows it as "?".
std::string character_name(const std::string& character) {
  // A character that shown_text leaves unchanged is quoted as itself; any other is named by its
  // code point, such as "U+0009" for a tab that a box would show as "?".
  if (shown_text(character) == character) return "\"" + character + "\"";
  const std::optional<char32_t> code_point = first_code_point(character);
  // With no code point to name, the box quotes "?".
  if (!code_point) return "\"?\"";
  char name[16];
  // %04X pads to at least four hex digits; the largest 32-bit value still fits the 16-byte buffer.
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(*code_point));
  return name;
}

// Why a character has no Windows form.
std::string character_fault(const std::string& character) {
  return character_name(character) +
         (holds_control_character(character) ? " is a control character" : " is outside Windows-1252");
}

// A title or description as a box names it: `what` and the text.
std::string named(std::string_view what, std::string_view text) {
  return std::string(what) + " \"" + shown_text(text) + "\"";
}

std::optional<std::string> text_refusal(std::string_view what, std::string_view text) {
  const std::optional<std::string> character = unwritable_character(text);
  if (!character) return std::nullopt;
  return "The " + named(what, text) + " cannot be written: " + character_fault(*character) + ".";
}

// A separator's text, named as `text_named`, when its script line holds "_TITLE".
std::optional<std::string> entry_start_refusal(const std::string& text_named, std::string_view text) {
  // The search runs on the text as its script line would hold it, not on the raw field.
  if (script_value(text).find(kEntryStart) == std::string::npos) return std::nullopt;
  return "The " + text_named + " cannot be written: \"" + std::string(kEntryStart) +
         "\" in a separator would start an application on the console.";
}

std::optional<std::string> separator_refusal(std::string_view title, std::string_view description) {
  if (!is_separator_title(title)) return std::nullopt;
  // The title is checked first; the description is checked only when the title passes, and its
  // message also names the separator's title.
  if (auto refusal = entry_start_refusal(named("title", title), title)) return refusal;
  return entry_start_refusal(named("description", description) + " of the separator \"" + shown_text(title) + "\"",
                             description);
}

std::optional<std::string> entry_refusal(const app_rec& entry) {
  // Titles and descriptions are checked on their trimmed text, and any refusal there ends the
  // check before the names.
  if (auto refusal = text_refusal("title", entry.title.trimmed())) return refusal;
  if (auto refusal = text_refusal("description", entry.description.trimmed())) return refusal;
  // A separator holds only a title and a description, so its name fields are not checked.
  if (is_separator(entry)) return std::nullopt;
  // The fullpath, apppath and elffile fields are checked in that order, then the files up to
  // file_count; the loop stops at the first name found.
  auto name = unwritable_name({entry.fullpath.trimmed(), entry.apppath.trimmed(), entry.elffile.trimmed()});
  for (int k = 0; k < file_count(entry) && !name; ++k) name = unwritable_name({entry.files[k].trimmed()});
  if (name) return name_refusal(*name, "written");
  return std::nullopt;
}

bool refuse(MsgBox& messages, const std::optional<std::string>& refusal) {
  if (!refusal) return false;
  messages.show(*refusal, Buttons::Ok | Icon::Critical, "Error");
  return true;
}

bool refuse_name(MsgBox& messages, const std::optional<std::string>& name, std::string_view cannot_be) {
  // When there is no name, nothing is shown and the result is false.
  return name && refuse(messages, name_refusal(*name, cannot_be));
}

}  // namespace

std::optional<std::string> unwritable_name(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (!has_windows_form(name)) return std::string(name);
  return std::nullopt;
}

std::optional<std::string> unwritable_character(std::string_view text) {
  while (!text.empty()) {
    const std::string_view character = utf8_prefix(text, 1);
    // Only a single-byte character listed in kScriptValueEnds is let through; a multi-byte
    // character always gets checked.
    const bool ends_value = character.size() == 1 && kScriptValueEnds.find(character[0]) != std::string_view::npos;
    if (!ends_value && !has_windows_form(character)) return std::string(character);
    text.remove_prefix(character.size());
  }
  return std::nullopt;
}

bool refuse_unwritable(MsgBox& messages, const std::optional<std::string>& name) {
  return refuse_name(messages, name, "written");
}

bool refuse_unreadable(MsgBox& messages, const std::optional<std::string>& name) {
  return refuse_name(messages, name, "read");
}

bool refuse_unwritable_text(MsgBox& messages, std::string_view what, std::string_view text) {
  return refuse(messages, text_refusal(what, text));
}

bool refuse_entry_start(MsgBox& messages, std::string_view title, std::string_view description) {
  return refuse(messages, separator_refusal(title, description));
}

bool refuse_entry_starts(MsgBox& messages, const Project& project) {
  // Only the project's first entry_count entries are checked, in order.
  for (int i = 0; i < entry_count(project); ++i) {
    const app_rec& entry = project.rec[i];
    if (refuse_entry_start(messages, entry.title.trimmed(), entry.description.trimmed())) return true;
  }
  return false;
}

bool refuse_unwritable(MsgBox& messages, const Project& project) {
  for (int i = 0; i < entry_count(project); ++i)
    if (refuse(messages, entry_refusal(project.rec[i]))) return true;
  return false;
}

}  // namespace corvane
