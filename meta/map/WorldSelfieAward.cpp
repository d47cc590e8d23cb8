/*
 * Supplies default behaviour that keeps callers moving by running their completion before
 * returning.
 */
#include "meta/map/WorldSelfieAward.h"

#include "levels/catalogue/LevelController.h"

namespace carom {
namespace {

constexpr const char* kSelfiesName = "WorldSelfieAward";

}  // namespace

void WorldSelfieAward::awardSelfie(const std::string& worldID, std::function<void()> completion) {
  standingIn(kSelfiesName);
  // Reported first, so the completion runs after the world has been marked.
  if (LevelController* levels = LevelController::instance()) levels->worldDidComplete(worldID);
  if (completion) completion();
}

void WorldSelfieAward::showSelfiePanel(const std::string&, const std::string&, std::function<void()> completion) {
  standingIn(kSelfiesName);
  if (completion) completion();
}

}  // namespace carom
