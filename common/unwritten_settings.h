#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace corvane {

// What the user is told of a settings file that could not be replaced: its name as the user
// knows it (`file`) and the reason `failure` gives. The file itself is as it was (every settings
// write replaces it whole or not at all).
std::string UnwrittenSettingsText(const std::string& file, const files::FileFailure& failure);

// Whether `file` was written: true without a failure; else, after telling the user that `file`
// could not be written, why, and what is therefore not saved (`unsaved`, a sentence), false. A
// dialog's OK then returns and the dialog stays open.
inline constexpr std::string_view ChangeNotSaved = "The change is not saved.";
bool SettingsWritten(const std::optional<files::FileFailure>& failure, const std::string& file,
                     std::string_view unsaved = ChangeNotSaved);

// The same message, then the running handler ends (a refusal the user has been told of): a
// tool's click or a command stops there.
void RequireSettingsWritten(const std::optional<files::FileFailure>& failure,
                            const std::string& file, std::string_view unsaved = ChangeNotSaved);

} // namespace corvane
