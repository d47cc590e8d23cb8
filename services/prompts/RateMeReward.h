#pragma once

#include <string>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// How the rate-me prompt grants its thank-you reward: through the chest reveal, which the economy
// above installs. The neutral form grants nothing and says once that it stands in.
class RateMeReward : public ServiceSlot<RateMeReward> {
 public:
  virtual ~RateMeReward() = default;
  virtual void grant(const std::string& reward, const std::string& source);
};

}  // namespace carom
