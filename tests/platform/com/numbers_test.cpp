/*
 * Checks the com number routines against tables of inputs. Val reads a leading number forgivingly,
 * parse_number accepts only text that is wholly a number, and leading_value splits off a number
 * from the text after it. Rounding is half to even, the int16, int32 and float conversions give an
 * empty result on overflow, and number_text prints a value to a given count of significant digits.
 * Each table loop streams its input into the failure message, so a failing case names itself.
 */
#include "com/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Val skips leading whitespace and blanks between digits, so "1 2.5" reads as 12.5 and "- 3" as
// -3. It stops at the first character that cannot continue the number: "1.5.3" gives 1.5 and "1,5"
// gives 1. D or d marks an exponent like E, so "2d-1" is 2 × 10^-1 = 0.2. An exponent letter with
// no digits after it is dropped, so "12e" gives 12, and text with no digits gives 0.
TEST(Numbers, ValReadsTheLeadingNumber) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"", 0},
      {"Default", 0},
      {"abc", 0},
      {"12abc", 12},
      {" -3.5e2x", -350},
      {"\t\r\n 7.5", 7.5},
      {".5", 0.5},
      {"-.25", -0.25},
      {"+4", 4},
      {"1 2.5", 12.5},
      {"- 3", -3},
      {"1.5.3", 1.5},
      {"2D3", 2000},
      {"2d-1", 0.2},
      {"12e", 12},
      {"12e+x", 12},
      {"3E 2", 300},
      {"-", 0},
      {".", 0},
      {"5.", 5},
      {"1,5", 1},
      {"&H10", 0},
      {" 48.2802572372106", 48.2802572372106},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(com::Val(c.text), c.expected) << '"' << c.text << '"';
}

// Beyond double's range by the size of the value, whether its digits or its exponent make it so.
TEST(Numbers, ValSaturatesOutOfRangeMagnitudes) {
  // Four hundred nines exceed double's range whatever exponent follows. Four hundred zeros after
  // the point put a 5 below the smallest representable value. Both test magnitude coming from the
  // digits rather than the exponent.
  const std::string many(400, '9'), zeros(400, '0');
  const struct {
    std::string text;
    double expected;
  } cases[] = {
      {"1e400", HUGE_VAL},
      {"-1e400", -HUGE_VAL},
      {"1e-400", 0.0},
      {many, HUGE_VAL},
      {"-" + many, -HUGE_VAL},
      {many + "e-5", HUGE_VAL},
      {"0." + zeros + "5", 0.0},
      {"-0." + zeros + "5", -0.0},
      {"0." + zeros + "5e+50", 0.0},
      {zeros + "5", 5},
      {"1e99999999999999999999", HUGE_VAL},
      {"1e-99999999999999999999", 0.0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(com::Val(c.text), c.expected) << c.text.substr(0, 12) << "... of " << c.text.size();
  // The strict parse treats the two ends differently: a value too small to hold reads as zero and
  // still counts as a number, while a value too large gives no result.
  EXPECT_EQ(com::parse_number("0." + zeros + "5"), 0.0) << "tiny is a number";
  EXPECT_FALSE(com::parse_number(many)) << "huge is none";
}

TEST(Numbers, TheLeadingValueComesWithTheTextAfterIt) {
  const auto seven = com::leading_value("7.5 min");
  ASSERT_TRUE(seven);
  EXPECT_EQ(seven->value, 7.5);
  EXPECT_EQ(seven->rest, "min");
  const auto grouped = com::leading_value(" 1 000 km/h");
  ASSERT_TRUE(grouped);
  EXPECT_EQ(grouped->value, 1000);
  EXPECT_EQ(grouped->rest, "km/h");
  EXPECT_EQ(com::leading_value("12e")->rest, "e");
  EXPECT_FALSE(com::leading_value("km 5"));
  EXPECT_FALSE(com::leading_value(" . "));
}

TEST(Numbers, StrictParseTakesOnlyAWholeNumber) {
  const struct {
    const char* text;
    std::optional<double> expected;
  } cases[] = {
      {" 2.5 ", 2.5}, {"-7", -7}, {"+.5", 0.5},  {"1.5E+2", 150}, {"3d2", 300},
      {"12abc", {}},  {"", {}},   {"   ", {}},   {"abc", {}},     {"1 2", {}},
      {"- 3", {}},    {"1e", {}}, {"1e400", {}}, {"Default", {}}, {"1,5", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(com::parse_number(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Numbers, WholeNumbersRoundHalvesToEven) {
  const struct {
    double value;
    double rounded;
  } cases[] = {{2.5, 2},    {3.5, 4},    {-2.5, -2}, {-3.5, -4},   {0.5, 0},     {1.5, 2},
               {2.4999, 2}, {2.5001, 3}, {-0.4, 0},  {345.5, 346}, {344.5, 344}, {7, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(com::round_half_even(c.value), c.rounded) << c.value;
    EXPECT_EQ(com::to_int32(c.value), static_cast<std::int32_t>(c.rounded)) << c.value;
    EXPECT_EQ(com::to_int16(c.value), static_cast<std::int16_t>(c.rounded)) << c.value;
  }
}

TEST(Numbers, WholeNumberConversionsReportOverflow) {
  // Rounding comes before the range check. 32767.5 rounds to the even 32768 and overflows, while
  // -32768.5 rounds to the even -32768 and fits; likewise 2147483647.5 becomes 2147483648.
  EXPECT_EQ(com::to_int16(32767.4), 32767);
  EXPECT_EQ(com::to_int16(-32768.5), -32768);
  EXPECT_FALSE(com::to_int16(32767.5));
  EXPECT_FALSE(com::to_int16(-32769));
  EXPECT_EQ(com::to_int32(2147483647.4), 2147483647);
  EXPECT_FALSE(com::to_int32(2147483647.5));
  EXPECT_FALSE(com::to_int32(-2147483649.0));
  EXPECT_FALSE(com::to_int32(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(com::to_int32(HUGE_VAL));
  EXPECT_FALSE(com::to_single(1e39));
  EXPECT_EQ(com::to_single(0.1), 0.1f);
}

TEST(Numbers, NumberTextPrintsThePlatformForm) {
  const struct {
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {0.5, 15, "0.5"},
      {-0.5, 15, "-0.5"},
      {0.0, 15, "0"},
      {-0.0, 15, "0"},
      {7.5, 7, "7.5"},
      {45, 7, "45"},
      {48.28025723721062, 15, "48.2802572372106"},
      {static_cast<float>(1.609342), 7, "1.609342"},
      {static_cast<float>(0.1), 7, "0.1"},
      {static_cast<float>(0.1), 15, "0.100000001490116"},
      {1234567, 7, "1234567"},
      {12345678, 7, "1.234568E+07"},
      {1e15, 15, "1E+15"},
      {123456789012345.0, 15, "123456789012345"},
      {0.0001, 15, "0.0001"},
      {0.00001, 15, "1E-05"},
      {-1.5e-7, 15, "-1.5E-07"},
      {1.5e300, 15, "1.5E+300"},
  };
  // Fixed form is expected while the value fits the digit count, otherwise E form with a sign and
  // at least two exponent digits. For example, 12345678 at 7 digits rounds to 1.234568 with eight
  // places before the point, so it prints 1.234568E+07. A float widened to double shows its binary
  // error only at 15 digits.
  for (const auto& c : cases)
    EXPECT_EQ(com::number_text(c.value, c.digits), c.text) << c.value;
}

} // namespace
