/*
 * Turns one timed event into a list row. Enabling runs resetDisplay, which sets names, art and
 * title and then starts a repeating step that refreshes the countdown. The step redraws the
 * playable parts only when the event changes between playable and not, and a map event's stars and
 * prize are updated along with them. The event must therefore be assigned before the row is
 * enabled, and must stay set while the row runs.
 */
#include "meta/events/EventsListItem.h"

#include <string>

#include "economy/crafting/CraftingController.h"
#include "economy/crafting/CraftingPattern.h"
#include "meta/events/EventRowPrize.h"
#include "meta/events/EventsController.h"
#include "meta/events/EventsLeaderboardItem.h"
#include "meta/events/EventsListPanel.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/map/MapNarrative.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "services/backend/GameSparksController.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr double kRowStepSeconds = 1.0;
// A row of an event that cannot be played yet shows its picture greyed.
constexpr Rgba kRowGreyed = Rgba::fromHex(0x8A8F99FF);


void setText(const Ref<Text>& label, const std::string& text) {
  if (Text* shown = label.get()) shown->text = text;
}

}  // namespace

void EventsListItem::onEnable() { resetDisplay(); }

void EventsListItem::onDisable() { running_ = false; }

void EventsListItem::update() {
  if (running_ && Time::time() >= nextStep_) step();
}

void EventsListItem::resetDisplay() {
  // Searched for only when no button is linked, and kept for later resets.
  if (!theButton) theButton = Ref<Button>(gameObject()->getComponentInChildren<Button>(true));
  running_ = false;
  // -1 equals neither 0 nor 1, so the first step redraws the playable parts even when a reused row
  // gets an event in the same state as its last one.
  shownPlayable_ = -1;
  Button* button = theButton.get();
  // A row without a usable event is blanked and left with running_ false, so update does not reach
  // step, which dereferences eventItem unchecked.
  if (!eventItem || eventItem->eventId.empty()) {
    gameObject()->setName("null");
    if (button) button->gameObject()->setName("null");
    for (const Ref<Text>* label : {&eventHeaderText, &startsInTimerText, &finishesInTimerText}) setText(*label, "null");
    if (Image* preview = eventPreviewImage.get()) preview->sprite = Sprite{};
    return;
  }
  gameObject()->setName(kNamePrefix + eventItem->eventId);
  if (button) button->gameObject()->setName(kButtonPrefix + eventItem->eventId);
  if (Image* preview = eventPreviewImage.get()) {
    const EventsController* events = EventsController::ifPresent();
    const EventImages::Image* image = events ? events->eventPreviewImageForEvent(eventItem.get()) : nullptr;
    preview->sprite = image ? image->sprite : Sprite{};
  }
  setText(eventHeaderText, eventItem->localizedHeader());
  running_ = true;
  step();
  updateLeaderboardSection();
}

// Called from resetDisplay and not from step, so a login or the start of the event reaches the
// section at the next reset.
void EventsListItem::updateLeaderboardSection() {
  const bool shown = eventItem && EventsListPanel::threeStageLeaderboardsEnabled() &&
                     GameSparksController::IsGameSparksEnabled() && GameSparksController::IsLoggedIn() &&
                     eventItem->isEventAvailableToPlay() && eventItem->eventType == TimedEventType::threeStage;
  // The height is set in both cases, because a reused row may still have the taller size from an
  // earlier event.
  if (RectTransform* rect = gameObject()->getComponent<RectTransform>())
    rect->sizeDelta = {rect->sizeDelta.x, shown ? preferredHeightWithLeaderboard : preferredHeight};
  EventsLeaderboardItem* section = leaderboardItem.get();
  if (section == nullptr) return;
  section->gameObject()->setActive(shown);
  if (shown) section->Refresh();
}

void EventsListItem::step() {
  nextStep_ = Time::time() + kRowStepSeconds;
  const TimedEventMeta& event = *eventItem;
  const bool playable = event.isEventAvailableToPlay();
  // A playable event counts down to its end, any other to its start, each in its own label.
  setText(playable ? finishesInTimerText : startsInTimerText,
          playable ? event.timeTillEndString() : event.timeTillStartString());
  // Compared before shownPlayable_ takes the new value; in the other order the two would match and
  // the panels would not be redrawn.
  if (shownPlayable_ != static_cast<int>(playable)) updatePanelActiveState(playable);
  shownPlayable_ = playable ? 1 : 0;
}

void EventsListItem::updatePanelActiveState(bool playable) {
  setActive(eventActiveParent, playable);
  setActive(eventInactiveParent, !playable);
  setActive(playNowCallout, playable);
  if (eventItem->eventType == TimedEventType::map) {
    // Overrides the callout set above, so it must come after it: with a maxLevel of 20, a player
    // who has completed level 20 sees no callout although the event is still playable.
    if (eventItem->highestLevelCompleted >= eventItem->maxLevel) setActive(playNowCallout, false);
    updateMapEventProgress();
  } else {
    setActive(mapEventProgressParent, false);
  }
  if (Image* preview = eventPreviewImage.get()) preview->color = playable ? PanelStyle::kWhite : kRowGreyed;
}

void EventsListItem::updateMapEventProgress() {
  setActive(mapEventProgressParent, true);
  if (!starTotalDisplay) return;
  const int collected = eventItem->getStarsCollectedInEvent();
  const int total = eventItem->getStarTotalForEvent();
  // Hidden with no stars collected and when the total is -1, so the label cannot read "5/-1".
  const bool shown = collected > 0 && total != -1;
  setActive(starCountParent, shown);
  if (shown) setText(starTotalDisplay, std::to_string(collected) + "/" + std::to_string(total));
  showPrize();
}

void EventsListItem::showPrize() {
  const auto chest = MapNarrative::current().mapChestForLevel(eventItem->maxLevel, eventItem->eventId);
  // The chest looked up is the one at the event's last level; when there is none, it counts as not
  // seen.
  const EventRowPrize prize = EventRowPrize::forEvent(*eventItem, CraftingController::instance(), chest && chest->seen);
  setActive(rewardParent, prize.kind != EventRowPrize::Kind::none);
  setActive(patternPrizeParent, prize.kind == EventRowPrize::Kind::pattern);
  setActive(randomPatternPrizeParent, prize.kind == EventRowPrize::Kind::randomPattern);
  setActive(mapPrizeParent, prize.kind == EventRowPrize::Kind::mapChest);
  // The other kinds are fully shown by their parent object; the mark and icon below belong to a
  // named pattern.
  if (prize.kind != EventRowPrize::Kind::pattern) return;
  const bool plus = prize.mark == EventRowPrize::Mark::plus;
  // The two marks exclude each other: plus comes with the glow, and any other mark shows the
  // blueprint.
  setActive(patternBlueprintIcon, !plus);
  setActive(patternPlusIcon, plus);
  setActive(patternRewardGlow, plus);
  const CraftingController* crafting = CraftingController::instance();
  const auto pattern = crafting ? crafting->patternWithID(prize.patternId) : nullptr;
  if (Image* icon = patternIcon.get(); icon && pattern) icon->sprite = pattern->svg();
}

void EventsListItem::playEventButtonWasPressed() {
  EventsController* events = EventsController::ifPresent();
  if (events == nullptr || !eventItem) return;
  // Three-stage events open their own screens; every other kind plays on its map.
  if (eventItem->eventType == TimedEventType::threeStage) {
    events->showThreeStageEvent(eventItem->eventId);
    return;
  }
  events->loadMapEvent(eventItem->eventId, true);
}

}  // namespace carom
