#pragma once

#include "services/analytics/AnalyticsProvider.h"

namespace carom {

// App events for the social network. Its service runs only on the phone players; elsewhere the
// provider says so at boot and sends nothing; either way it boots the social-network wrapper.
class FacebookAnalyticsProvider : public AnalyticsProvider {
 public:
  // Whether the boot reached the social-network service.
  static inline bool booted = false;

  std::string typeName() const override { return "FacebookAnalyticsProvider"; }
  void bootstrap() override;
};

}  // namespace carom
