/*
 * Converts both counts to float before dividing, so 3 of 4 gives 0.75 and 5 of 4 is held at 1.
 */
#include "screens/continue/ObjectiveFill.h"

#include <algorithm>

namespace carom {

float ObjectiveFill::of(int current, int total, bool objectiveMet) {
  if (total <= 0) return objectiveMet ? 1.0f : 0.0f;
  return std::clamp(static_cast<float>(current) / static_cast<float>(total), 0.0f, 1.0f);
}

}  // namespace carom
