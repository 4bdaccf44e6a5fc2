// Names go into the system's own files and media in Windows-1252. A name that has no form there
// (a character the code page lacks) is never written as "?", and a control character never
// goes into a line of the install script: the step that would write such a name refuses it by
// name before it writes anything.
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
// The first name the project's applications hold (source folder, application folder, start file,
// files to copy) that has no Windows form. Separators name nothing and are passed over.
std::optional<std::string> unwritable_name(const Project& project);

// Refuses `name`, when there is one, with a critical box titled "Error" that names it; tells
// whether it did.
bool refuse_unwritable(MsgBox& messages, const std::optional<std::string>& name);

}  // namespace corvane
