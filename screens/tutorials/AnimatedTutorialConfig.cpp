/*
 * Reads the in-level lesson sets from JSON and answers which levels they apply to. Parsing treats
 * two kinds of trouble differently: an unknown block kind or trigger drops just that lesson, while
 * malformed JSON, a missing required key or a value of the wrong type throws and discards the
 * whole document. The matching functions then work on the parsed list alone and keep no state.
 */
#include "screens/tutorials/AnimatedTutorialConfig.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "engine/text/JsonWholeNumber.h"
#include "levels/kinds/BlockKinds.h"

namespace carom {
namespace {

constexpr const char* kLog = "[TutorialController] ";

// Names are compared without regard to ASCII case, so "OnScreen" gives the onscreen trigger.
std::optional<AnimatedTutorialTrigger> triggerNamed(std::string_view name) {
  constexpr std::array<std::pair<std::string_view, AnimatedTutorialTrigger>, 4> kTriggers{{
      {"onscreen", AnimatedTutorialTrigger::onscreen},
      {"survive", AnimatedTutorialTrigger::survive},
      {"destroy", AnimatedTutorialTrigger::destroy},
      {"damaged", AnimatedTutorialTrigger::damaged},
  }};
  for (const auto& [key, trigger] : kTriggers) {
    if (AsciiCase::equal(key, name)) return trigger;
  }
  return std::nullopt;
}

std::optional<AnimatedTutorialEvent> eventFrom(const nlohmann::json& entry, const std::string& configName) {
  AnimatedTutorialEvent event;
  // A step may carry its own configName and otherwise takes that of the set it belongs to.
  event.configName = entry.value("configName", configName);
  const std::string block = entry.at("targetBlock").get<std::string>();
  event.targetBlock = BlockKinds::fastParseBlockType(block, BlockType::none, false);
  const std::string trigger = entry.at("triggerType").get<std::string>();
  const std::optional<AnimatedTutorialTrigger> when = triggerNamed(trigger);
  // This check comes before the remaining fields are read, so a lesson left out here cannot fail
  // the document over a missing infoLocKey.
  if (event.targetBlock == BlockType::none || !when) {
    KDebug::LogError(std::string(kLog) + "Lesson of \"" + configName + "\" left out: unknown block kind \"" + block +
                     "\" or trigger \"" + trigger + "\"");
    return std::nullopt;
  }
  event.triggerType = *when;
  event.infoLocKey = entry.at("infoLocKey").get<std::string>();
  event.frameLocksToBlockXPosition = entry.value("frameLocksToBlockXPosition", true);
  event.frameSizeRows = jsonWholeNumber(entry, "frameSizeRows", 1);
  event.frameSizeColumns = jsonWholeNumber(entry, "frameSizeColumns", 1);
  return event;
}

}  // namespace

// One matching id is enough. The checks for empty keep a target without an event id from matching
// a level that has no event either.
bool TutorialTarget::isMatching(int theLevelNumber, std::string_view theMapId, std::string_view theEventId) const {
  if (levelNumber != theLevelNumber) return false;
  return (!mapId.empty() && AsciiCase::equal(mapId, theMapId)) ||
         (!eventId.empty() && AsciiCase::equal(eventId, theEventId));
}

bool AnimatedTutorialConfig::isMatching(int levelNumber, std::string_view mapId, std::string_view eventId) const {
  return std::any_of(targetLevels.begin(), targetLevels.end(),
                     [&](const TutorialTarget& target) { return target.isMatching(levelNumber, mapId, eventId); });
}

// The map id is compared exactly here, unlike in isMatching. One target below the highest level is
// enough: with targets 5 and 40 and a highest level of 12, the set counts as passed.
bool AnimatedTutorialConfig::hasBeenPassedOnMainMap(int highestLevel) const {
  return std::any_of(targetLevels.begin(), targetLevels.end(), [highestLevel](const TutorialTarget& target) {
    return target.mapId == "main" && target.levelNumber < highestLevel;
  });
}

std::optional<std::vector<AnimatedTutorialConfig>> AnimatedTutorialConfig::listFromJson(std::string_view text) {
  try {
    const auto document = nlohmann::json::parse(text);
    std::vector<AnimatedTutorialConfig> list;
    // Reading with at makes the key required and throws without it, while value falls back to the
    // default given.
    for (const auto& entry : document.at("configurations")) {
      AnimatedTutorialConfig config;
      config.configName = entry.value("configName", std::string());
      for (const auto& level : entry.at("targetLevels")) {
        TutorialTarget target;
        target.targetName = level.value("targetName", std::string());
        target.levelNumber = jsonWholeNumber(level, "levelNumber", 0);
        // A target that leaves out mapId means the main map, so one meant for an event alone has
        // to give an empty mapId.
        target.mapId = level.value("mapId", std::string("main"));
        target.eventId = level.value("eventId", std::string());
        config.targetLevels.push_back(std::move(target));
      }
      for (const auto& step : entry.at("events")) {
        // A set stays in the list even when all its lessons were left out.
        if (auto event = eventFrom(step, config.configName)) config.events.push_back(std::move(*event));
      }
      list.push_back(std::move(config));
    }
    // An empty list means a sound document with no sets. Only a broken one answers nullopt.
    return list;
  } catch (const std::exception& e) {
    KDebug::LogError(std::string(kLog) + "The lesson configurations are broken: " + e.what());
    return std::nullopt;
  }
}

}  // namespace carom
