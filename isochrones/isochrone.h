#pragma once

#include "command/command_base.h"

namespace corvane {

// Sets the zone list and the polygon isochrone options in FrmIsochrone.
class Isochrone final : public CommandBase<> {
public:
  Isochrone();

protected:
  // After the network pre-check (without the zone test), offers the map's polygon layers as
  // clip layers, the one named gClipLayerName shown first (else the first of them), and shows
  // the dialog.
  void click() override;
  // An options dialog opens from what this program holds, never waiting for another program in
  // the folder; its save takes the folder's turn itself (SaveSettings).
  TurnFor click_turn() const override { return TurnFor::nothing; }
};

} // namespace corvane
