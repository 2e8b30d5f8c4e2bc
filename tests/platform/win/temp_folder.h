/*
 * Gives each test its own folder under the test framework's temporary folder, named by suite, test
 * and process id, and sets CORVANE_DRIVE_ROOT to its "drives" subfolder until the test ends. Files
 * are written and read by names relative to that folder, byte for byte.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/whole_file.h"

// A fresh folder per test, removed afterwards; drive paths ("C:\...") map into its "drives".
class TempFolder : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::path(::testing::TempDir()) / "corvane-win" /
            (std::string(test->test_suite_name()) + "." + test->name() + "-" +
             std::to_string(::getpid()));
    // Clears anything left under the same name by an earlier run, so every test starts from an
    // empty folder.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    setenv("CORVANE_DRIVE_ROOT", (root_ / "drives").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("CORVANE_DRIVE_ROOT");
    std::filesystem::remove_all(root_);
  }

  // The native path of `name` inside the folder.
  std::string path(std::string_view name) const { return (root_ / name).string(); }

  void write_bytes(std::string_view name, std::string_view bytes) const {
    // Binary mode writes line ends and zero bytes exactly as given.
    std::ofstream out(root_ / name, std::ios::binary);
    out << bytes;
  }
  std::string read_bytes(std::string_view name) const {
    return corvane::testing::whole_file(root_ / name);
  }

  std::filesystem::path root_;
};
