#include "network/state/speed_units.h"

#include <cmath>

#include "network/state/section_reader.h"
#include "win/num_text.h"

namespace corvane {

namespace {

// `mph` as "link.spd" holds it once written and read again.
std::optional<float> as_stored(double mph) {
  const auto single = com::to_single(mph);
  if (!single)
    return std::nullopt;
  const auto read = stored_number(win::NumText(*single));
  if (!read)
    return std::nullopt;
  return com::to_single(*read);
}

} // namespace

float KmphOfStoredMph(float mph) {
  const float quotient = mph / static_cast<float>(MphPerKmph);
  if (!std::isfinite(quotient) || quotient <= 0)
    return quotient;
  // The decimals of `digits` significant digits next to the quotient, fewest digits first; of
  // two that fit, the nearer. Each is made as its text would be read: a whole number scaled by
  // a power of ten held exactly.
  const int leading = static_cast<int>(std::floor(std::log10(static_cast<double>(quotient))));
  for (int digits = 1; digits <= com::single_digits; ++digits) {
    const int exponent = leading + 1 - digits;
    const double scale = std::pow(10.0, std::abs(exponent));
    const auto decimal = [&](double whole) {
      return exponent >= 0 ? whole * scale : whole / scale;
    };
    const double nearest =
        std::round(exponent >= 0 ? quotient / scale : static_cast<double>(quotient) * scale);
    std::optional<double> fits;
    for (const double step : {0.0, -1.0, 1.0}) {
      const double candidate = decimal(nearest + step);
      if (as_stored(candidate * MphPerKmph) == mph &&
          (!fits || std::abs(candidate - quotient) < std::abs(*fits - quotient)))
        fits = candidate;
    }
    if (fits)
      return static_cast<float>(*fits);
  }
  return quotient;
}

} // namespace corvane
