/*
 * Default grant that ignores its arguments and only calls standingIn.
 */
#include "services/prompts/RateMeReward.h"

namespace carom {

void RateMeReward::grant(const std::string&, const std::string&) { standingIn("RateMeReward"); }

}  // namespace carom
