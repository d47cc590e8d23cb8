#pragma once

#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class EventsController;
class EventsListDailyChallengeItem;
class EventsListDailyLeaderboardItem;
class EventsListEmptyNote;
class EventsListHeroesJourneyItem;
class EventsListItem;
class GameObject;
class Image;
class LocalizedUIDynamicText;
class Transform;

// The screen behind the bottom bar's events button, panel "EventsListPanel": one row per scheduled
// event that runs or is about to, in schedule order, each with its countdown; while map events are
// still locked, a note with the level they open at instead. Main thread only.
class EventsListPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "EventsListPanel";
  static constexpr const char* kRowTemplate = "EventsListItem";
  static constexpr const char* kTutorialKey = "eventPanelTutorialNeedsToBeShown";

  Ref<GameObject> eventsListGroup;
  Ref<GameObject> lockedGroup;
  Ref<LocalizedUIDynamicText> eventLockedNote;
  Ref<Transform> listContent;
  std::vector<Ref<EventsListItem>> listItemPool;
  // The daily rows keep the places the scene gives them.
  Ref<EventsListDailyChallengeItem> dailyChallengeListItem;
  Ref<EventsListDailyLeaderboardItem> dailyLeaderboardListItem;
  // Shown in place of the event rows while none shows: when the next event starts.
  Ref<EventsListEmptyNote> emptyNote;
  // Last in the list while the heroes journey is open.
  Ref<EventsListHeroesJourneyItem> heroesJourneyItem;
  // The backend login prompt, after the journey row, while the three-stage leaderboards need a login.
  Ref<GameObject> gameSparksLoginFrame;
  Ref<Image> gameSparksLogInIcon;
  bool isShowingTutorial = false;

  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void updateEventListDisplay();
  void gameSparksLoginButtonWasPressed();
  // The three-stage events' leaderboards are switched on for this build kind.
  static bool threeStageLeaderboardsEnabled();
  // After the list slides in: the lesson at the daily challenge row, once, when the onboarding asked for it.
  void checkForShowingTutorial();
  // The rows showing an event, in their order on screen.
  std::vector<EventsListItem*> shownRows() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  EventsListItem* rowAt(std::size_t index);
  // The note while no event row shows (none: hidden).
  void showEmptyNote(const EventsController* events);

  NotificationSubscription configObserver_;
};

}  // namespace carom
