#pragma once

#include "command/command_base.h"
#include "host/map.h"

namespace corvane {

// Closes the loaded network. It is also the command that publishes the map document to the
// rest of the add-in (gDocument).
class CloseNetwork final : public CommandBase<> {
public:
  CloseNetwork();
  ~CloseNetwork() override;

protected:
  void created() override;
  void click() override;
  // Unloads what this program holds and touches no file of the folder: it answers at once,
  // also while another program works there or after it built the network again.
  TurnFor click_turn() const override { return TurnFor::nothing; }

private:
  com::ComPtr<host::HostMap> focus_map_;
};

} // namespace corvane
