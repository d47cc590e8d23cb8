/*
 * Reads shared event values straight from their sources on each call, caching nothing. The
 * director and level catalogue are looked up in the scene and the economy values come through
 * installed functions, so either source may be absent. The balance getters pass that absence on as
 * an empty optional, which setBalances turns into a zero or an explicit empty value; the other
 * getters fall back to 0, "0" or false themselves.
 */
#include "services/analytics/AnalyticsGameValues.h"

#include <algorithm>
#include <cmath>

#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/core/Objects.h"
#include "platform/device/Preferences.h"
#include "playfield/aim/DragInput.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "services/analytics/AnalyticsReadings.h"

namespace carom {
namespace {

// Found without the singleton's search log: events are sent on screens that have no level.
PlaytimeOverseer* director() { return findObjectOfType<PlaytimeOverseer>(); }

std::optional<std::int32_t> reading(const std::function<int()>& source) {
  // Calling an empty std::function throws, so a reading that was not installed is caught here.
  if (!source) return std::nullopt;
  return source();
}

void setOptional(AnalyticsRecord& record, const char* key, std::optional<std::int32_t> value, bool optional) {
  if (value) {
    record.setInt(key, *value);
  } else if (optional) {
    // The key is still written, with monostate as its value, so it shows up as null in the JSON
    // instead of being left out.
    record.set(key, std::monostate{});
  } else {
    record.setInt(key, 0);
  }
}

}  // namespace

std::optional<std::int32_t> AnalyticsGameValues::coinBalance() {
  const PlaytimeOverseer* overseer = director();
  if (overseer == nullptr) return std::nullopt;
  return overseer->coinCount();
}

std::optional<std::int32_t> AnalyticsGameValues::heartBalance() { return reading(AnalyticsReadings::shared().heartsLeft); }

std::optional<std::int32_t> AnalyticsGameValues::maxLevel() {
  LevelController* catalogue = findObjectOfType<LevelController>();
  if (catalogue == nullptr) return std::nullopt;
  // Covers the main map only; progress on other maps does not enter this value.
  return catalogue->highestLevelCompleted(kMainMap);
}

std::optional<std::int32_t> AnalyticsGameValues::powerups() {
  return reading(AnalyticsReadings::shared().totalPowerupCount);
}

std::int32_t AnalyticsGameValues::openCount() { return Preferences::device().getInt("ALYT_OC", 0); }

std::int32_t AnalyticsGameValues::winStreak() {
  const PlaytimeOverseer* overseer = director();
  return overseer ? overseer->winStreak() : 0;
}

std::int32_t AnalyticsGameValues::continuesUsed() {
  const PlaytimeOverseer* overseer = director();
  return overseer ? overseer->continuesUsedThisLevel() : 0;
}

std::int32_t AnalyticsGameValues::powerupsUsedThisLevel() {
  return reading(AnalyticsReadings::shared().powerupsUsedThisLevel).value_or(0);
}

std::string AnalyticsGameValues::currentLevelID() {
  const PlaytimeOverseer* overseer = director();
  // Two things can be missing here, the director and its current level, and both lead to "0".
  const LevelMeta* level = overseer ? overseer->currentLevel() : nullptr;
  return level ? level->compoundLevelID() : "0";
}

std::string AnalyticsGameValues::playingLevelIDWithoutRevision() {
  const PlaytimeOverseer* overseer = director();
  const LevelMeta* level = overseer ? overseer->currentLevel() : nullptr;
  // The level stays set after it is completed, so levelIsComplete is tested as well. The null test
  // comes first: a level can only be non-null when the overseer exists, which makes the
  // dereference valid.
  if (level == nullptr || overseer->levelIsComplete) return "0";
  return LevelMeta::compoundLevelID(level->levelNumber, "", level->mapId);
}

float AnalyticsGameValues::objectiveFraction() {
  const PlaytimeOverseer* overseer = director();
  if (overseer == nullptr) return 0.0f;
  // Clamped before rounding, so an overshoot such as 1.2 reports 1. Within the range 0.7777
  // becomes 77.77, rounds to 78 and ends as 0.78.
  const float fraction = std::clamp(overseer->getLevelObjectivePercent(), 0.0f, 1.0f);
  return std::round(fraction * 100.0f) / 100.0f;
}

bool AnalyticsGameValues::forwardAimStyle() { return DragInput::UseForwardControlStyle(); }

bool AnalyticsGameValues::levelCompletedBefore(int levelNumber, std::string_view revision, std::string_view mapID) {
  const LevelController* catalogue = findObjectOfType<LevelController>();
  // A count of 1 answers false and 2 answers true. Without a catalogue the answer is false too.
  return catalogue != nullptr && catalogue->timesLevelHasBeenCompleted(levelNumber, revision, mapID) > 1;
}

// The keys go in through AnalyticsRecord::set, so calling this on a record that already holds them
// replaces the values and keeps their places.
void AnalyticsGameValues::setBalances(AnalyticsRecord& record, bool optional) {
  setOptional(record, "coin_balance", coinBalance(), optional);
  setOptional(record, "heart_bal", heartBalance(), optional);
  setOptional(record, "max_level", maxLevel(), optional);
  setOptional(record, "powerups", powerups(), optional);
}

}  // namespace carom
