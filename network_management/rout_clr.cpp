/*
 * Registers the Route Color command with its caption, tooltip, message and bitmap, and hands its
 * click to ChooseRouteColour.
 */
#include "network_management/rout_clr.h"

#include "network_management/route_colour.h"

namespace corvane {

RoutClr::RoutClr()
    : CommandBase({.Caption = "Route Color",
                   .Name = "Route Color",
                   .Tooltip = "Route Color",
                   .Message = "Sets the various route color",
                   .BitmapId = 7061}) {}

void RoutClr::click() {
  ChooseRouteColour();
}

} // namespace corvane
