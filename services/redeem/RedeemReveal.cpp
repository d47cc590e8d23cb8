/*
 * Runs the completion at once and leaves the rewards untouched; an empty completion is skipped.
 */
#include "services/redeem/RedeemReveal.h"

namespace carom {

void RedeemReveal::reveal(const std::vector<std::string>&, std::function<void()> completion) {
  standingIn("RedeemReveal");
  if (completion) completion();
}

}  // namespace carom
