#include "common/unwritten_settings.h"

#include "common/show_message.h"
#include "network/state/handler_end.h"
#include "win/backup_copy.h"

namespace corvane {

std::string UnwrittenSettingsText(const std::string& file, const files::FileFailure& failure) {
  // A rule of the settings files (a line break in a value) is said whole by the failure.
  const std::string reason = failure.reason == files::ReasonIn::step
                                 ? failure.step
                                 : win::WriteFailureReason(file, failure.code);
  return file + " could not be written: " + reason + ".";
}

bool SettingsWritten(const std::optional<files::FileFailure>& failure, const std::string& file,
                     std::string_view unsaved) {
  if (failure)
    show_message(UnwrittenSettingsText(file, *failure) + " " + std::string(unsaved), "Error",
                 forms::Icon::Critical);
  return !failure;
}

void RequireSettingsWritten(const std::optional<files::FileFailure>& failure,
                            const std::string& file, std::string_view unsaved) {
  // Only a failure throws, and it does so after SettingsWritten has already shown the message.
  if (!SettingsWritten(failure, file, unsaved))
    throw ToldHandlerEnd(file + " cannot be written");
}

} // namespace corvane
