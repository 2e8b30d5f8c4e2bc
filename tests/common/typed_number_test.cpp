#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/typed_number.h"

namespace corvane {
namespace {

// What a lookup makes of an entry: a number only when the whole entry is one, a lone comma
// standing for the point.
TEST(TypedNumber, TheWholeEntryIsOneNumberWithAPointOrAComma) {
  const struct {
    const char* entry;
    std::optional<std::string> text;
  } cases[] = {
      {"0,5", "0.5"},
      {" 37,5 ", "37.5"},
      {"-0,25", "-0.25"},
      {",5", ".5"},
      {"1,5e3", "1.5e3"},
      {"7.5", "7.5"},
      {"12", "12"},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"7.5 min", std::nullopt},
      {"1,234.5", std::nullopt},
      {"1.234,5", std::nullopt},
      {"1,2,3", std::nullopt},
      {"1 000", std::nullopt},
      {",", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.entry + "\"");
    EXPECT_EQ(TypedNumberText(c.entry), c.text);
  }
}

// What a dialog makes of an entry in its unit: the number it begins with, followed by nothing or
// the unit; any other word is refused, so that no number is kept in another unit than typed.
TEST(TypedNumber, TheLeadingNumberKeepsItsUnitOrIsRefused) {
  using Reading = TypedQuantity::Reading;
  const EntryUnit minutes{"time", "min", {"min", "minutes"}};
  const std::string digits(400, '9'), zeros(400, '0');
  const struct {
    std::string entry;
    Reading reading;
    double number = 0;
  } cases[] = {
      {"7.5", Reading::number, 7.5},     {"7.5 min", Reading::number, 7.5},
      {"7.5min", Reading::number, 7.5},  {"7.5 MINUTES", Reading::number, 7.5},
      {"0,5 min", Reading::number, 0.5}, {"1 000", Reading::number, 1000},
      {" 12 ", Reading::number, 12},     {"1e3 min", Reading::number, 1000},
      {"-5", Reading::number, -5},       {"0." + zeros + "1", Reading::number, 0},
      {"11 s", Reading::other_word},     {"7.5 h", Reading::other_word},
      {"7.5 min.", Reading::other_word}, {"12abc", Reading::other_word},
      {"12e", Reading::other_word},      {"", Reading::no_number},
      {"abc", Reading::no_number},       {"min 5", Reading::no_number},
      {"-", Reading::no_number},         {"1,234.5", Reading::no_number},
      {"1.2.3", Reading::no_number},     {"1,2,3", Reading::no_number},
      {"1e400", Reading::no_number},     {digits, Reading::no_number},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.entry.substr(0, 20) + "\"");
    const auto typed = TypedInUnit(c.entry, minutes);
    EXPECT_EQ(typed.reading, c.reading);
    if (c.reading == Reading::number) {
      EXPECT_EQ(typed.value, c.number);
    }
  }
  const auto negative_zero = TypedInUnit("-0", minutes);
  ASSERT_TRUE(negative_zero.is_number());
  EXPECT_FALSE(std::signbit(negative_zero.value)) << "minus zero is the 0 the user means";
}

// A unit that has no words (a layer without a coordinate system) takes a bare number alone.
TEST(TypedNumber, AnEntryWithoutAUnitWordTakesABareNumberAlone) {
  const auto unit = CoordinateDistance({});
  EXPECT_TRUE(TypedInUnit("0.5", unit).is_number());
  EXPECT_EQ(TypedInUnit("0.5 m", unit).reading, TypedQuantity::Reading::other_word);
  EXPECT_EQ(Refusal(unit), "Enter a distance in the road layer's units");
  EXPECT_EQ(Refusal(CoordinateDistance({9001, "metre"})), "Enter a distance in m");
  EXPECT_EQ(Refusal(CoordinateDistance({9102, "degree"})), "Enter a distance in degrees");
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
