/*
 * Shows the route colour dialog modally once CheckNetworkReady, called without a document, passes.
 */
#include "network_management/route_colour.h"

#include "common/check_network_ready.h"
#include "dialogs/network/coloring.h"

namespace corvane {

void ChooseRouteColour() {
  if (!CheckNetworkReady(nullptr))
    return;
  gColoringForm().Show(forms::ShowMode::Modal);
}

} // namespace corvane
