/*
 * Keeps one ErrorInfo per thread behind the exported accessor. Each set replaces it whole, and
 * each take leaves an empty one behind.
 */
#include "com/error_info.h"

#include <utility>

extern "C" com::ErrorInfo* corvane_com_error_info() {
  thread_local com::ErrorInfo info;
  return &info;
}

namespace com {

void SetErrorInfo(std::string text, ErrorInfoIs is) {
  *corvane_com_error_info() = ErrorInfo{std::move(text), is};
}

void SetErrorInfo(files::FileFailure failure) {
  *corvane_com_error_info() = ErrorInfo{{}, ErrorInfoIs::TheReason, std::move(failure)};
}

void ClearErrorInfo() {
  *corvane_com_error_info() = ErrorInfo{};
}

ErrorInfo TakeWholeErrorInfo() {
  // exchange returns the stored value and resets it in one step, so a second take finds nothing.
  return std::exchange(*corvane_com_error_info(), ErrorInfo{});
}

} // namespace com
