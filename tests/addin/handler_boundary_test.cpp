#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "command/handler_boundary.h"
#include "command/handler_failure.h"
#include "common/error_box.h"
#include "common/rethrow_with_clean_ups.h"
#include "files/file_error.h"
#include "forms/testing/scripted_user.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"

namespace corvane {
namespace {

// What ends a handler, as the user is told it at the boundary: an unforeseen failure with a box
// that names what failed and that the run did not finish, never a bare code; a file call with
// the file and the reason in words; an end already told with nothing more; a host call that
// failed without a reason with its code to the host, which names the handler and the call.
TEST(HandlerBoundary, TellsEveryFailureItWasNotToldOfInWords) {
  reset_shared_state();
  const auto no_space = std::make_error_code(std::errc::no_space_on_device);
  const std::string unfinished = UnfinishedRun;
  const struct {
    const char* what;
    std::function<void()> handler;
    com::HRESULT code;
    std::string title, text; // of the one box; none when empty
  } cases[] = {
      {"an exception of the standard library", [] { throw std::out_of_range("vector::at"); },
       com::S_OK, "Error", "An unexpected failure ended it: vector::at. " + unfinished},
      {"something that is no exception", [] { throw 42; }, com::S_OK, "Error",
       "An unexpected failure ended it. " + unfinished},
      {"a handler end of the add-in's", [] { throw HandlerEnd("network layer not in the map"); },
       com::S_OK, "Error", "network layer not in the map. " + unfinished},
      {"a file call",
       [&] { throw std::filesystem::filesystem_error("copy", "/data/net/a.shp", no_space); },
       com::S_OK, "File",
       "/data/net/a.shp: there is no space left on the device; free some space, then try again. " +
           unfinished},
      {"a file the host could not write",
       [] {
         throw HostCallFailed(
             "Store", com::E_FAIL,
             {.failure = files::FileFailure{"/data/net/a.dbf", "cannot be written", EROFS}});
       },
       com::S_OK, "File",
       "/data/net/a.dbf: cannot be written: the device is read-only; make it writable or work on "
       "a copy of the network in a folder you can write, then try again"},
      {"an end already told", [] { throw ToldHandlerEnd("refused"); }, com::S_OK, "", ""},
      {"a refused turn", [] { throw TurnRefused("the folder is another program's"); }, com::S_OK,
       "", ""},
      {"a host call without a reason", [] { throw HostCallFailed("Map.AddLayer", com::E_FAIL); },
       com::E_FAIL, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    forms::testing::ScopedUser user;
    EXPECT_EQ(run_handler(c.handler), c.code);
    if (c.text.empty()) {
      EXPECT_TRUE(user->messages.empty());
      continue;
    }
    ASSERT_EQ(user->messages.size(), 1u);
    EXPECT_EQ(user->messages[0].title, c.title);
    EXPECT_EQ(user->messages[0].text, c.text);
    EXPECT_EQ(user->messages[0].icon, forms::Icon::Critical);
  }
}

// Code that writes in the network folder checks that a turn is held: inside a handler without
// one it ends the handler before anything is written, with a box naming what was to be written;
// inside a turn, and in code a test calls outside any handler, it lets the write go on.
TEST(HandlerBoundary, AWriteInTheFolderWithoutItsTurnEndsTheHandler) {
  reset_shared_state();
  forms::testing::ScopedUser user;
  bool written = false;
  const auto write = [&] {
    ExpectHeldTurn("the settings file is stamped");
    written = true;
  };
  EXPECT_EQ(run_handler(write, TurnFor::nothing), com::S_OK);
  EXPECT_FALSE(written);
  ASSERT_EQ(user->messages.size(), 1u);
  EXPECT_EQ(user->messages[0].text,
            "An unexpected failure ended it: the settings file is stamped without the network "
            "folder's turn. " +
                std::string(UnfinishedRun));

  shared_state().gNetworkFolder = std::filesystem::temp_directory_path().string();
  EXPECT_EQ(run_handler(write, TurnFor::folder), com::S_OK);
  EXPECT_TRUE(written);
  written = false;
  write();
  EXPECT_TRUE(written);
  EXPECT_EQ(user->messages.size(), 1u);
  reset_shared_state();
}

// A call that failed without a reason is worded by the call and what the user can do wherever
// its text is shown: by a handler that shows the failure itself, and at the boundary.
TEST(HandlerBoundary, ACallWithoutAReasonIsWordedNeverACode) {
  reset_shared_state();
  const std::string worded = "The step MergeLines failed without giving a reason; try again, and "
                             "if it fails again, restart the program";
  const HostCallFailed failed("MergeLines", com::E_FAIL);
  EXPECT_EQ(std::string(failed.what()), worded);
  forms::testing::ScopedUser user;
  RunWithErrorBox([&] { throw failed; });
  ASSERT_EQ(user->messages.size(), 1u);
  EXPECT_EQ(user->messages[0].text, worded);
  const auto box = DescribeHandlerFailure(std::make_exception_ptr(failed));
  EXPECT_EQ(box.text, worded + ". " + UnfinishedRun);
  EXPECT_EQ(box.title, "Error");
}

// A clean-up that fails after a failure adds to its reason and never replaces it: the first
// failure's file and reason lead, each clean-up follows with what it could not remove and why.
// Clean-ups that failed after a run that did not are told alone, not "as well"; a failure without
// a reason for the user stays the host's code.
TEST(HandlerBoundary, ACleanUpThatFailedAsWellFollowsTheFirstFailure) {
  reset_shared_state();
  const std::string no_space =
      "there is no space left on the device; free some space, then try again";
  const std::string denied = "permission is denied; make the folder and its files writable or "
                             "work on a copy of the network in a folder you can write, then try "
                             "again";
  const std::vector<CleanUpFailure> clean_ups = {
      {CleanUpFailure::Of::unfinished_copy,
       "IsoPoly~new",
       {.failure = files::FileFailure{"/data/net/IsoPoly~new.dbf", "cannot be deleted", EACCES}}},
      {CleanUpFailure::Of::unfinished_copy, "IsoPoly~new", {}},
      {CleanUpFailure::Of::scratch_set,
       "IsoPly",
       {.failure = files::FileFailure{"/data/net/IsoPly.dbf", "cannot be deleted", EACCES}}},
  };
  // " as well" after a failure; the clean-ups after a run that did not fail are all that failed.
  const auto told_with = [&](const std::string& as_well) {
    return "Its unfinished new copy could not be removed" + as_well +
           " (cannot be deleted: " + denied +
           "); the next run removes it. Its unfinished new copy could not be removed" + as_well +
           " (its files cannot be deleted); the next run removes it. The scratch set "
           "IsoPly could not be removed" +
           as_well + ": /data/net/IsoPly.dbf: cannot be deleted: " + denied + ".";
  };
  const std::string told = told_with(" as well");
  const struct {
    const char* what;
    std::function<void()> failure;
    com::HRESULT code;
    std::string text; // of the one box; none when empty
    const char* title = "File";
  } cases[] = {
      {"a file that could not be written",
       [] {
         throw HostCallFailed(
             "Store", com::E_FAIL,
             {.failure = files::FileFailure{"/data/net/IsoPoly.dbf", "cannot be written", ENOSPC}});
       },
       com::S_OK, "/data/net/IsoPoly.dbf: cannot be written: " + no_space + ". " + told},
      {"a failure of the add-in's",
       [] { throw HandlerEnd("the engine could not write the zones"); }, com::S_OK,
       "the engine could not write the zones. " + std::string(UnfinishedRun) + " " + told, "Error"},
      {"a run that did not fail", [] {}, com::S_OK, told_with("")},
      {"a call without a reason", [] { throw HostCallFailed("Map.AddLayer", com::E_FAIL); },
       com::E_FAIL, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    forms::testing::ScopedUser user;
    EXPECT_EQ(run_handler([&] {
                try {
                  c.failure();
                } catch (...) {
                  RethrowWithCleanUps(clean_ups);
                }
                throw HostCallFailed("Delete", com::E_FAIL, {}, clean_ups);
              }),
              c.code);
    if (c.text.empty()) {
      EXPECT_TRUE(user->messages.empty());
      continue;
    }
    ASSERT_EQ(user->messages.size(), 1u);
    EXPECT_EQ(user->messages[0].title, c.title);
    EXPECT_EQ(user->messages[0].text, c.text);
  }
}

} // namespace
} // namespace corvane
