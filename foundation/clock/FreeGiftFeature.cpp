/*
 * Tests the stored function before calling it, since calling an empty std::function throws;
 * setCheck moves the new one into place.
 */
#include "foundation/clock/FreeGiftFeature.h"

#include <utility>

namespace carom {
namespace {

std::function<bool()>& check() {
  static std::function<bool()> instance;
  return instance;
}

}  // namespace

bool FreeGiftFeature::isFreeGiftFeatureEnabled() {
  const auto& enabled = check();
  return enabled && enabled();
}

void FreeGiftFeature::setCheck(std::function<bool()> newCheck) { check() = std::move(newCheck); }

}  // namespace carom
