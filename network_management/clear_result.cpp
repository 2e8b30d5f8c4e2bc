/*
 * Defines the Clear Results command, whose click hands the current document, which must be
 * present, to ClearResults.
 */
#include "network_management/clear_result.h"

#include "network/state/handler_end.h"
#include "network_management/result_clearing.h"

namespace corvane {

ClearResult::ClearResult()
    : CommandBase({.Caption = "Clear Results",
                   .Name = "Clear Corvane Results",
                   .Tooltip = "Clear Results",
                   .Message = "Clears the various results of Corvane",
                   .BitmapId = 7032}) {}

void ClearResult::click() {
  // require names the value "Document" when document() has none to give.
  ClearResults(require(document(), "Document").get());
}

} // namespace corvane
