#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;

// The leaderboard section of a three-stage event's row in the events list. No scores are asked for:
// it always shows its empty state.
class EventsLeaderboardItem : public Component {
 public:
  Ref<GameObject> scoresDisplayParent;
  Ref<GameObject> noScoresYetParent;
  Ref<GameObject> scoresLoadingParent;

  void Refresh();
};

}  // namespace carom
