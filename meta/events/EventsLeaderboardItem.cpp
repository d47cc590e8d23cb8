/*
 * Switches the section to its empty state by hiding the scores and loading parents.
 */
#include "meta/events/EventsLeaderboardItem.h"

#include "platform/core/GameObject.h"

namespace carom {

void EventsLeaderboardItem::Refresh() {
  setActive(scoresDisplayParent, false);
  setActive(scoresLoadingParent, false);
  setActive(noScoresYetParent, true);
}

}  // namespace carom
