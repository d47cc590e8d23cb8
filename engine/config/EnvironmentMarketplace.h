#pragma once

namespace carom {

// The target store named by "marketplaceForLinking".
enum class EnvironmentMarketplace {
  iOS = 0,
  tvOS = 1,
  GooglePlay = 2,
  Amazon = 3,
  Huawei = 4,
  Steam = 5,
  PS4 = 6,
  XboxOne = 7,
  Switch = 8,
  Unknown = 9,
};

}  // namespace carom
