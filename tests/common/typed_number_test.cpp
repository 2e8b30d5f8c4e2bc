#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/typed_number.h"

namespace corvane {
namespace {

// What every dialog makes of an entry: a number only when the whole entry is one, a lone comma
// standing for the point.
TEST(TypedNumber, TheWholeEntryIsOneNumberWithAPointOrAComma) {
  const struct {
    const char* entry;
    std::optional<double> number;
    std::optional<std::string> text; // as a lookup takes it
  } cases[] = {
      {"0,5", 0.5, "0.5"},
      {" 37,5 ", 37.5, "37.5"},
      {"-0,25", -0.25, "-0.25"},
      {",5", 0.5, ".5"},
      {"1,5e3", 1500, "1.5e3"},
      {"7.5", 7.5, "7.5"},
      {"12", 12, "12"},
      {"", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"7.5 min", std::nullopt, std::nullopt},
      {"1,234.5", std::nullopt, std::nullopt},
      {"1.234,5", std::nullopt, std::nullopt},
      {"1,2,3", std::nullopt, std::nullopt},
      {"1 000", std::nullopt, std::nullopt},
      {",", std::nullopt, std::nullopt},
      {"1e400", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.entry + "\"");
    EXPECT_EQ(TypedNumber(c.entry), c.number);
    EXPECT_EQ(TypedNumberText(c.entry), c.text);
  }
}

// What a dialog that lets a unit follow the number makes of an entry: the number it begins with.
TEST(TypedNumber, TheLeadingNumberLeavesAUnitAside) {
  const std::string digits(400, '9'), zeros(400, '0');
  const struct {
    std::string entry;
    std::optional<double> number;
  } cases[] = {
      {"7.5 min", 7.5},
      {"45 km/h", 45},
      {"0.5 m", 0.5},
      {"0,5 m", 0.5},
      {"1 000", 1000},
      {" 12 ", 12},
      {"1e3 m", 1000},
      {"12e", 12},
      {"-5", -5},
      {"0." + zeros + "1", 0},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"km 5", std::nullopt},
      {"-", std::nullopt},
      {"1,234.5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1,2,3", std::nullopt},
      {"1e400", std::nullopt},
      {digits, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.entry.substr(0, 20) + "\"");
    EXPECT_EQ(LeadingTypedNumber(c.entry), c.number);
  }
  const auto negative_zero = LeadingTypedNumber("-0");
  ASSERT_TRUE(negative_zero);
  EXPECT_TRUE(std::signbit(*negative_zero)) << "a typed minus sign is kept for the dialog to see";
}

TEST(TypedNumber, ASingleHoldsWhatItCanKeepAsTyped) {
  EXPECT_EQ(TypedSingle(7.5), 7.5f);
  EXPECT_EQ(TypedSingle(0), 0.0f);
  EXPECT_EQ(TypedSingle(1e-45), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(TypedSingle(3.4e38), 3.4e38f);
  EXPECT_FALSE(TypedSingle(1e39));
  EXPECT_FALSE(TypedSingle(-1e39));
  EXPECT_FALSE(TypedSingle(1e-300)) << "kept as 0, which nobody typed";
  EXPECT_FALSE(TypedSingle(-1e-300));
}

} // namespace
} // namespace corvane
