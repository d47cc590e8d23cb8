#include "economy/rewards/RewardString.h"

#include "engine/config/MathExtensions.h"
#include "engine/text/StringExtensions.h"

namespace carom {

RewardString RewardString::parse(std::string_view text) {
  RewardString reward;
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    reward.id = std::string(text);
    return reward;
  }
  reward.id = std::string(StringExtensions::Trim(text.substr(0, colon)));
  const std::size_t next = text.find(':', colon + 1);
  const std::string_view countField =
      text.substr(colon + 1, next == std::string_view::npos ? std::string_view::npos : next - colon - 1);
  reward.count = MathExtensions::parseInt(StringExtensions::Trim(countField), kNoCount);
  return reward;
}

std::string RewardString::withCount(std::string_view id, int count) {
  return std::string(id) + ":" + std::to_string(count);
}

}  // namespace carom
