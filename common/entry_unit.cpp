/*
 * Describes the unit a user must type with a number in an entry box: the quantity, the unit's
 * short name and the spellings accepted for it, along with the sentence that asks for it.
 * Distances and lengths follow the network's unit setting, zone limits switch to minutes for the
 * fastest route type, and coordinate distances follow the road layer's EPSG unit code.
 */
#include "common/entry_unit.h"

#include <utility>

#include "network/state/settings_files.h"
#include "network/state/shared_state.h"

namespace corvane {

namespace {

EntryUnit kilometres(std::string quantity) {
  return {std::move(quantity), "km", {"km", "kilometre", "kilometres", "kilometer", "kilometers"}};
}

EntryUnit miles(std::string quantity) {
  return {std::move(quantity), "mi", {"mi", "mile", "miles"}};
}

EntryUnit in_network_units(std::string quantity) {
  // Any unit setting other than miles, an empty one included, gives kilometres.
  return shared_state().gDistUnits == settings::Miles ? miles(std::move(quantity))
                                                      : kilometres(std::move(quantity));
}

} // namespace

// For example, kilometres("distance") gives "Enter a distance in km".
std::string Refusal(const EntryUnit& unit) {
  return "Enter a " + unit.quantity + " in " + unit.name;
}

EntryUnit SpeedUnit(bool in_mph) {
  if (in_mph)
    return {"speed", "mph", {"mph", "mi/h"}};
  return {"speed", "km/h", {"km/h", "kmh", "kmph", "kph"}};
}

EntryUnit ZoneLimitUnit() {
  if (shared_state().gRouteType == RouteFastest)
    return {"time", "min", {"min", "mins", "minute", "minutes"}};
  return in_network_units("distance");
}

EntryUnit NetworkLength() {
  return in_network_units("length");
}

EntryUnit CoordinateDistance(const LayerUnit& unit) {
  switch (unit.epsg_code) {
  // Code 0 accepts no spelling, and a code not listed accepts only the unit's own name. Codes 9002
  // and 9003 both give feet.
  case 0:
    return {"distance", "the road layer's units", {}};
  case 9001:
    return {"distance", "m", {"m", "metre", "metres", "meter", "meters"}};
  case 9002:
  case 9003:
    return {"distance", "ft", {"ft", "foot", "feet"}};
  case 9036:
    return kilometres("distance");
  case 9102:
    return {"distance", "degrees", {"degrees", "degree", "deg"}};
  default:
    return {"distance", unit.name, {unit.name}};
  }
}

} // namespace corvane
