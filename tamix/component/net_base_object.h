/*
 * Declares the network component that backs NetBase: overrides of each interface method, plus
 * private helpers for progress events, node points, nearest-node lookup and roundabouts found on
 * first use. The fields hold the shared network state, its registration identifier, what the last
 * CreateNetwork found about link numbers, and the connected event receivers.
 */
#pragma once

#include "network_state.h"
#include "progress.h"

#include "com/events.h"
#include "com/object.h"
#include "tamix/net_base.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tamix {

// "tamix.tamixbasex": one road network, its files and its per-network settings.
class NetBaseObject final : public com::ComObject<NetBase> {
public:
  NetBaseObject();
  ~NetBaseObject() override;

  std::int32_t GetIdentifier() override;
  void SetNetworkFolder(const std::string& path) override;
  std::int32_t SetMapUnits(std::int32_t code) override;
  std::int32_t SetDistanceUnits(std::int32_t units) override;
  std::int32_t GetDistanceUnits() override;
  std::int32_t CreateNetwork(const std::string& layer, std::int32_t links_to_carry,
                             const std::string& unused_text) override;
  // Reports on the last CreateNetwork call; unknown until one finds matches.
  OldLinks LinksOfReplacedNetwork() override { return old_links_; }
  // Returns a copy of the new link numbers, empty until a create finds matches.
  std::vector<std::int32_t> NewLinksOfReplacedNetwork() override { return new_links_; }
  std::int32_t CreateAttributeFile(const std::string& file) override;
  std::int32_t LoadNetwork() override;
  bool IsLoaded() override;
  void Unload() override;
  bool HasNodeIndex() override;
  std::int32_t CreateNodeIndex() override;
  std::int32_t SnapToNetwork(double x, double y, std::int32_t& node, std::int32_t& second) override;
  std::int32_t FindNearestNode(double x, double y, std::int32_t& node,
                               std::int32_t& second) override;
  double GetNodeX(std::int32_t node) override;
  double GetNodeY(std::int32_t node) override;
  std::int32_t SetClassSpeed(std::int16_t value, double speed) override;
  std::int32_t ResetLinkCosts(std::int32_t which) override;
  std::int32_t SetTempSpeed(std::int32_t link, float speed) override;
  std::int32_t SetLinkFlags(std::int32_t link, std::int32_t flags) override;
  double TurnAngle(double x1, double y1, std::int32_t node, double x2, double y2) override;
  bool IsRoundaboutLink(std::int32_t link) override;
  bool IsRoundaboutNode(std::int32_t node) override;
  void SetOutputOption(std::int32_t option) override;
  void SetZoneRadius(double radius) override;
  double GetZoneRadius() override;
  std::string AboutCV(std::int16_t kind, std::int32_t& result) override;
  std::uint32_t Advise(NetBaseEvents* sink) override;
  bool Unadvise(std::uint32_t cookie) override;
  std::string LastErrorText() override;
  std::int32_t ExportNodes() override;
  std::int32_t ExportCloseNodes(float distance) override;

private:
  using EventOf = void (NetBaseEvents::*)(std::uint8_t);
  // A progress sink that raises `event` on every connected receiver.
  Progress progress_of(EventOf event);
  // Looks the node up in the loaded network; SnapToNetwork-style code maps a failure to a result
  // code.
  const Point& node_point(std::int32_t node) const;
  // Builds the roundabouts from the loaded network when first asked, then reuses them.
  const Roundabouts& roundabouts();
  // Needs a node index already built; callers make sure of it.
  std::int32_t nearest_node(double x, double y, std::int32_t& node, std::int32_t& second);
  // A loaded network with as many links takes over the classes of a new attribute file.
  void take_link_classes(std::vector<std::uint8_t> link_class);

  // Shared with the registry under identifier_; the node index and roundabouts inside it follow
  // the loaded network.
  std::shared_ptr<NetworkState> state_;
  // Must stay declared after state_, which it is registered with.
  std::int32_t identifier_;
  OldLinks old_links_ = OldLinks::unknown;
  std::vector<std::int32_t> new_links_;
  // The receivers that progress_of raises events on.
  com::EventSource<NetBaseEvents> events_;
};

} // namespace tamix
