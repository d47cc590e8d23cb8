/*
 * Gives the gate its neutral behaviour: both calls report through standingIn under one shared
 * name, and a start request also logs its level, revision and map each time.
 */
#include "meta/map/LevelStartGate.h"

#include <fmt/format.h>

namespace carom {
namespace {

constexpr const char* kName = "LevelStartGate";

}  // namespace

void LevelStartGate::levelButtonWasPressed(int) { standingIn(kName); }

void LevelStartGate::tryStartLevel(int levelNumber, const std::string& revision, const std::string& map) {
  standingIn(kName);
  KDebug::LogWarning(fmt::format("[LevelStartGate] No map screen to start level {} revision '{}' on map '{}'",
                                 levelNumber, revision, map));
}

}  // namespace carom
