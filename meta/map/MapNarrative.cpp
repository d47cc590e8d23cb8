/*
 * Answers the map's narrative questions with nothing placed after any level, calling standingIn
 * under one name each time.
 */
#include "meta/map/MapNarrative.h"

namespace carom {
namespace {

constexpr const char* kName = "MapNarrative";

}  // namespace

std::optional<MapNarrative::Holder> MapNarrative::narrativeChatForLevel(int, const std::optional<std::string>&) {
  standingIn(kName);
  return std::nullopt;
}

std::optional<MapNarrative::Holder> MapNarrative::mapChestForLevel(int, const std::optional<std::string>&) {
  standingIn(kName);
  return std::nullopt;
}

// False tells the caller that the completion was dropped unrun.
bool MapNarrative::tryAwardChestForLevel(int, std::function<void()>) {
  standingIn(kName);
  return false;
}

void MapNarrative::showNarrativeChat(int, std::function<void()>) { standingIn(kName); }

}  // namespace carom
