/*
 * Defines the sidekick's moods and the lower-case text for each, with a value outside the four
 * reading as "idle".
 */
#pragma once

#include <string_view>

namespace carom {

// The sidekick's moods.
enum class SidekickMode { idle = 0, happy = 1, excited = 2, scared = 3 };

constexpr std::string_view sidekickModeName(SidekickMode mode) {
  switch (mode) {
    case SidekickMode::happy: return "happy";
    case SidekickMode::excited: return "excited";
    case SidekickMode::scared: return "scared";
    case SidekickMode::idle: break;
  }
  return "idle";
}

}  // namespace carom
