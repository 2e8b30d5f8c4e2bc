/*
 * Implements the network component. Each object owns a NetworkState, registered under its
 * identifier for the object's lifetime. Most public methods run their bodies through engine_call
 * or engine_call_or, so failures come back as codes or fallback values, not exceptions.
 * LoadNetwork replaces the network and resets the settings. The node index and roundabouts are
 * derived from the loaded network and dropped whenever it is replaced or unloaded. CreateNetwork
 * records how the new link numbers relate to the old ones, and long operations report progress to
 * every connected event sink.
 */
#include "net_base_object.h"

#include "attributes.h"
#include "boundary.h"
#include "engine_path.h"
#include "map_units.h"
#include "network_files.h"
#include "shapefile_reader.h"
#include "zone_polygons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tamix {
namespace {

// The only selector ResetLinkCosts accepts.
constexpr std::int32_t all_links = -1;

} // namespace

NetBaseObject::NetBaseObject()
    : state_(std::make_shared<NetworkState>()), identifier_(register_network(state_)) {}

NetBaseObject::~NetBaseObject() {
  // Undoes the constructor's registration, so the identifier no longer reaches this state.
  unregister_network(identifier_);
}

Progress NetBaseObject::progress_of(EventOf event) {
  return [this, event](int percent) {
    // The percent is clamped before narrowing to a byte: 130 is sent as 100 and -5 as 0.
    const auto value = static_cast<std::uint8_t>(std::clamp(percent, 0, 100));
    events_.fire([&](NetBaseEvents& sink) { (sink.*event)(value); });
  };
}

const Point& NetBaseObject::node_point(std::int32_t node) const {
  const Network& network = state_->loaded();
  // checked_node validates the number against the loaded network before the point array is
  // indexed.
  return network.node_points[checked_node(network, node)];
}

std::int32_t NetBaseObject::GetIdentifier() {
  return identifier_;
}

void NetBaseObject::SetNetworkFolder(const std::string& path) {
  // The code is dropped because the method returns nothing; a failure's reason is left in
  // LastErrorText.
  engine_call<std::int32_t>([&] {
    state_->folder = engine_path(path);
    return code::ok;
  });
}

std::int32_t NetBaseObject::SetMapUnits(std::int32_t code) {
  return engine_call<std::int32_t>([&] {
    if (!is_known_map_unit(code))
      throw Error(code::out_of_bounds, "map unit " + std::to_string(code) + " is unknown");
    state_->map_units = code;
    return code::ok;
  });
}

std::int32_t NetBaseObject::SetDistanceUnits(std::int32_t units) {
  return engine_call<std::int32_t>([&] {
    // Only 0 (kilometres) and 1 (miles) are accepted; any other value is refused with
    // out_of_bounds.
    if (units != 0 && units != 1)
      throw Error(code::out_of_bounds, "distance unit " + std::to_string(units) + " is unknown");
    state_->settings.set_distance_unit(units == 1 ? DistanceUnit::miles : DistanceUnit::kilometres);
    return code::ok;
  });
}

std::int32_t NetBaseObject::GetDistanceUnits() {
  // Any unit other than miles reads back as 0.
  return state_->settings.distance_unit() == DistanceUnit::miles ? 1 : 0;
}

std::int32_t NetBaseObject::CreateNetwork(const std::string& layer, std::int32_t links_to_carry,
                                          const std::string&) {
  return engine_call<std::int32_t>([&] {
    // Reset first, so that a failed or matchless create reports unknown with no new links.
    old_links_ = OldLinks::unknown;
    new_links_.clear();
    const auto matches =
        create_network(state_->folder, layer, state_->map_units,
                       progress_of(&NetBaseEvents::OnNWCreateProgress), links_to_carry != 0);
    if (!matches)
      return code::ok;
    // The matches are compared with the link count still recorded in the folder.
    old_links_ = same_link_numbers(*matches, read_link_count(state_->folder)) ? OldLinks::same
                                                                              : OldLinks::changed;
    new_links_.assign(matches->begin(), matches->end());
    return code::ok;
  });
}

std::int32_t NetBaseObject::CreateAttributeFile(const std::string& file) {
  return engine_call<std::int32_t>([&] {
    auto link_class = create_attribute_file(state_->folder, file,
                                            progress_of(&NetBaseEvents::OnAttributeCreateProgress));
    // The new classes are applied at once only to a loaded network whose link count matches.
    take_link_classes(std::move(link_class));
    return code::ok;
  });
}

void NetBaseObject::take_link_classes(std::vector<std::uint8_t> link_class) {
  const auto& loaded = state_->network;
  if (!loaded || loaded->link_class.size() != link_class.size())
    return;
  // A copy with the new classes replaces the loaded network: searches that still hold the old
  // one go on with it, and its new identity keeps costs of the old classes from being reused.
  auto updated = std::make_shared<Network>(*loaded);
  updated->link_class = std::move(link_class);
  updated->identity = next_network_identity();
  // Only an index that existed is rebuilt for the copy. Roundabouts are left to be found again on
  // first use.
  const bool had_node_index = state_->node_index != nullptr;
  state_->node_index.reset();
  state_->roundabouts.reset();
  state_->network = std::move(updated);
  if (had_node_index)
    state_->node_index = std::make_unique<NodeIndex>(*state_->network);
}

std::int32_t NetBaseObject::LoadNetwork() {
  return engine_call<std::int32_t>([&] {
    // Unloading first means that a failed load leaves no network loaded, not the old one.
    Unload();
    auto network = std::make_shared<const Network>(
        load_network(state_->folder, progress_of(&NetBaseEvents::OnNWLoadProgress)));
    state_->settings.reset(); // temporary speeds and closures name links of the old network
    // The default zone radius is derived from the new network.
    state_->network_zone_radius = default_zone_radius(*network);
    state_->network = std::move(network);
    return code::ok;
  });
}

bool NetBaseObject::IsLoaded() {
  return state_->network != nullptr;
}

void NetBaseObject::Unload() {
  state_->node_index.reset();
  state_->roundabouts.reset();
  state_->network.reset();
}

bool NetBaseObject::HasNodeIndex() {
  return state_->node_index != nullptr;
}

std::int32_t NetBaseObject::CreateNodeIndex() {
  return engine_call<std::int32_t>([&] {
    // A second call keeps the index that already exists.
    if (!state_->node_index)
      state_->node_index = std::make_unique<NodeIndex>(state_->loaded());
    return code::ok;
  });
}

std::int32_t NetBaseObject::SnapToNetwork(double x, double y, std::int32_t& node,
                                          std::int32_t& second) {
  return engine_call<std::int32_t>([&] {
    // Called only for its check that a network is loaded.
    state_->loaded();
    // Unlike FindNearestNode, this method never builds the index.
    if (!state_->node_index)
      throw Error(code::no_node_index, "no node index");
    return nearest_node(x, y, node, second);
  });
}

std::int32_t NetBaseObject::FindNearestNode(double x, double y, std::int32_t& node,
                                            std::int32_t& second) {
  return engine_call<std::int32_t>([&] {
    // A failed build returns its own code; otherwise the lookup runs on the new index.
    const std::int32_t made = CreateNodeIndex();
    return made != code::ok ? made : nearest_node(x, y, node, second);
  });
}

std::int32_t NetBaseObject::nearest_node(double x, double y, std::int32_t& node,
                                         std::int32_t& second) {
  const NodeId nearest = state_->node_index->nearest(x, y);
  // The index gives no_node for a point that is not a number. `second` is always set to 0.
  if (nearest == no_node)
    throw Error(code::out_of_bounds, "no node is nearest to a point that is not a number");
  node = static_cast<std::int32_t>(nearest);
  second = 0;
  return code::ok;
}

double NetBaseObject::GetNodeX(std::int32_t node) {
  // Returns 0.0 for an unknown node or when no network is loaded.
  return engine_call_or(0.0, [&] { return node_point(node).x; });
}

double NetBaseObject::GetNodeY(std::int32_t node) {
  return engine_call_or(0.0, [&] { return node_point(node).y; });
}

std::int32_t NetBaseObject::SetClassSpeed(std::int16_t value, double speed) {
  return engine_call<std::int32_t>([&] {
    // The same rule that turns the attribute file's values into classes.
    state_->settings.set_class_speed(std::abs(value) % road_class_count, speed);
    return code::ok;
  });
}

std::int32_t NetBaseObject::ResetLinkCosts(std::int32_t which) {
  return engine_call<std::int32_t>([&] {
    // Any value but -1 is refused; a reset always clears every setting.
    if (which != all_links)
      throw Error(code::out_of_bounds, "ResetLinkCosts takes -1 (all links) only");
    state_->settings.reset();
    return code::ok;
  });
}

std::int32_t NetBaseObject::SetTempSpeed(std::int32_t link, float speed) {
  return engine_call<std::int32_t>([&] {
    // A negative number becomes a link number far beyond any network: refused as unknown.
    state_->settings.set_temp_speed(state_->loaded(), static_cast<LinkId>(link), speed);
    return code::ok;
  });
}

std::int32_t NetBaseObject::SetLinkFlags(std::int32_t link, std::int32_t flags) {
  return engine_call<std::int32_t>([&] {
    const Network& network = state_->loaded();
    // ClosedLinkFlags is the only accepted value, so this method can only close a link.
    if (flags != ClosedLinkFlags)
      throw Error(code::out_of_bounds, "link flags " + std::to_string(flags) + " are unknown");
    state_->settings.close_link(network, static_cast<LinkId>(link));
    return code::ok;
  });
}

double NetBaseObject::TurnAngle(double x1, double y1, std::int32_t node, double x2, double y2) {
  // A failure comes back as its code converted to double.
  return engine_call<double>([&] { return turn_angle({x1, y1}, node_point(node), {x2, y2}); });
}

const Roundabouts& NetBaseObject::roundabouts() {
  // Found on first use: most sessions never ask for directions.
  if (!state_->roundabouts)
    state_->roundabouts = std::make_unique<Roundabouts>(state_->loaded());
  return *state_->roundabouts;
}

bool NetBaseObject::IsRoundaboutLink(std::int32_t link) {
  // Link numbers of zero or below give false without finding the roundabouts.
  return engine_call_or(false, [&] { return link > 0 && roundabouts().is_link(LinkId(link)); });
}

bool NetBaseObject::IsRoundaboutNode(std::int32_t node) {
  return engine_call_or(false, [&] { return node > 0 && roundabouts().is_node(NodeId(node)); });
}

void NetBaseObject::SetOutputOption(std::int32_t option) {
  // Any other option is ignored and the current one stays.
  if (option == ShapefileOutput || option == ScratchShapefileOutput)
    state_->output_option = option;
}

void NetBaseObject::SetZoneRadius(double radius) {
  // A non-finite, zero or negative radius is stored as 0.
  state_->zone_radius = std::isfinite(radius) && radius > 0 ? radius : 0;
}

double NetBaseObject::GetZoneRadius() {
  return engine_call<double>([&] { return state_->zone_radius_in_use(); });
}

std::string NetBaseObject::AboutCV(std::int16_t, std::int32_t& result) {
  // `result` is always ok and the kind is ignored.
  result = code::ok;
  return "tamix routing engine " TAMIX_VERSION;
}

std::uint32_t NetBaseObject::Advise(NetBaseEvents* sink) {
  // Gives 0 in place of a cookie when connecting fails.
  return engine_call_or(0u, [&] { return events_.connect(com::ComPtr<NetBaseEvents>(sink)); });
}

bool NetBaseObject::Unadvise(std::uint32_t cookie) {
  return engine_call_or(false, [&] { return events_.disconnect(cookie); });
}

std::string NetBaseObject::LastErrorText() {
  // A thread_local value: the reason for the last failed engine call on the calling thread.
  return last_error_text;
}

} // namespace tamix
