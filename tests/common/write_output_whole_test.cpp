#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "command/handler_failure.h"
#include "common/network_workspace.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"
#include "support/host_fixture.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

class WriteOutputWhole : public testing::HostTest {
protected:
  void SetUp() override {
    HostTest::SetUp();
    shared_state().gNetworkFolder = path();
  }

  // The box the user is shown after a write of "IsoPoly" that failed for `reason`.
  std::string told_after(const std::string& reason) {
    try {
      corvane::WriteOutputWhole("IsoPoly", [&](std::string_view) { throw HandlerEnd(reason); });
    } catch (...) {
      return DescribeHandlerFailure(std::current_exception()).text;
    }
    ADD_FAILURE() << "the write did not fail";
    return {};
  }
};

// A scratch set that a damaged record of its replacement keeps stays after a failed write, and
// the record, which the user is to remove, is why: it is named, never only that files stay.
TEST_F(WriteOutputWhole, AScratchSetADamagedRecordKeepsIsToldWithTheRecord) {
  std::ofstream(path("IsoPoly~new.replacing"), std::ios::binary) << "not a record\n";
  std::ofstream(path("IsoPoly~new.dbf"), std::ios::binary) << "cut short";
  fs::permissions(path("IsoPoly~new.dbf"), fs::perms::owner_write, fs::perm_options::remove);
  const auto told = told_after("the engine could not write the zones");
  fs::permissions(path("IsoPoly~new.dbf"), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(told, "the engine could not write the zones. The run did not finish. Its unfinished "
                  "new copy could not be removed as well (IsoPoly~new.replacing in " +
                      path() +
                      " cannot be read: it is not a record of files being replaced; remove it, "
                      "then try again); the next run removes it.");
}

} // namespace
} // namespace corvane
