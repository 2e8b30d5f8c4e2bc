#include <gtest/gtest.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "com/error_info.h"
#include "command/handler_failure.h"
#include "common/centre_zones.h"
#include "common/feature_copies.h"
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

  // The box the user is shown after a write of "IsoPoly" that failed as `write` fails.
  std::string told_after(const std::function<void(std::string_view scratch)>& write) {
    try {
      corvane::WriteOutputWhole("IsoPoly", write);
    } catch (...) {
      return DescribeHandlerFailure(std::current_exception()).text;
    }
    ADD_FAILURE() << "the write did not fail";
    return {};
  }
  std::string told_after(const std::string& reason) {
    return told_after([&](std::string_view) { throw HandlerEnd(reason); });
  }

  // An old "IsoPoly" of `records` zones without shapes.
  void old_set(int records) {
    corvane::WriteOutputWhole("IsoPoly", [&](std::string_view scratch) {
      const auto zones = CreateCentreZoneClass(scratch);
      const auto cursor = InsertCursor(zones.get());
      const auto buffer = NewFeatureBuffer(zones.get());
      for (int k = 0; k < records; ++k)
        check_call(cursor->InsertFeature(buffer.get(), nullptr), "InsertFeature");
      check_call(cursor->Flush(), "Flush");
    });
  }
};

// A file of the new copy that cannot be written touches none of the output's: the box says what
// stands under its name, as its table tells, named as the user knows the set.
TEST_F(WriteOutputWhole, AFailedWriteSaysWhatIsLeftOfTheOldSet) {
  const struct {
    const char* what;
    int old_records; // -1: no old set
    const char* left;
  } cases[] = {
      {"an old set with records", 5, ", and stays as it was: "},
      {"an old set without records", 0, ", and is left empty: "},
      {"no old set", -1, ", and is not there now: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* extension : {".shp", ".shx", ".dbf", ".cpg", ".prj"})
      fs::remove(path(std::string("IsoPoly") + extension));
    if (c.old_records >= 0)
      old_set(c.old_records);
    const auto told = told_after([&](std::string_view scratch) {
      com::SetErrorInfo(files::FileFailure{fs::path(path(std::string(scratch) + ".dbf")),
                                           "its new copy cannot be written", ENOSPC});
      check_call(com::E_FAIL, "InsertFeature");
    });
    EXPECT_EQ(told, path("IsoPoly.dbf") + ": its new copy cannot be written" + c.left +
                        "there is no space left on the device; free some space, then try again");
  }
}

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
