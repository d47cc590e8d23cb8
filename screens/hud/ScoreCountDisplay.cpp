/*
 * Handles two independent labels: the score, rewritten from each score notification, and the level
 * number, set by a direct call to setLevelNumber. That call derives one style from the map, and
 * the same style picks both the visible decoration and the wording.
 */
#include "screens/hud/ScoreCountDisplay.h"

#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/hud/CounterPayload.h"
#include "screens/hud/HudNeighbours.h"
#include "screens/text/ScreenText.h"

namespace carom {

void ScoreCountDisplay::start() {
  scoreChanged_ = NotificationServer::instance().subscribe(
      gameObject(), "ScoreCountDidChange",
      NotificationServer::Action([this](const std::any& payload) { updateCount(payload); }));
}

void ScoreCountDisplay::updateCount(const std::any& payload) {
  if (Text* text = label.get()) {
    text->text = ScreenText::groupedNumber(CounterPayload::intOr(payload, 0, "ScoreCountDisplay"));
  }
}

// The first matching test wins, so a map that satisfied two of them would take the earlier style;
// a map that matches none gets Star.
ScoreCountDisplay::ScoreCountDisplayType ScoreCountDisplay::styleForMap(const std::string& map) {
  HudNeighbours& events = HudNeighbours::current();
  if (events.isDailyChallengeMap(map)) return ScoreCountDisplayType::Exercise;
  if (events.isDailySeededMap(map)) return ScoreCountDisplayType::Galactic;
  if (events.isThreeStageMap(map)) return ScoreCountDisplayType::DanceOff;
  return ScoreCountDisplayType::Star;
}

// For number 12, revision "b" and map "x", a development build gives "12b" if x is a main map and
// "x 12b" if not. Other builds, and the DanceOff style in any build, give "12".
std::string ScoreCountDisplay::levelText(int number, const std::string& revision, const std::string& map,
                                         ScoreCountDisplayType style) {
  const std::string plain = std::to_string(number);
  if (style == ScoreCountDisplayType::DanceOff || !developmentBuild) return plain;
  if (LevelController::isMainMap(map)) return plain + revision;
  return map + " " + plain + revision;
}

void ScoreCountDisplay::setLevelNumber(int number, const std::string& revision, const std::string& map) {
  const ScoreCountDisplayType style = styleForMap(map);
  const std::pair<Ref<GameObject>*, ScoreCountDisplayType> looks[] = {
      {&starDisplay, ScoreCountDisplayType::Star},
      {&exerciseDisplay, ScoreCountDisplayType::Exercise},
      {&danceOffDisplay, ScoreCountDisplayType::DanceOff},
      {&galacticDisplay, ScoreCountDisplayType::Galactic}};
  for (const auto& [look, kind] : looks) {
    // Every look is set on each call, not just the chosen one, so the look of the previous level
    // is switched off.
    if (GameObject* shown = look->get()) shown->setActive(kind == style);
  }
  const std::string text = levelText(number, revision, map, style);
  if (Text* first = levelNumber.get()) first->text = text;
  if (Text* second = levelNumber2.get()) second->text = text;
}

}  // namespace carom
