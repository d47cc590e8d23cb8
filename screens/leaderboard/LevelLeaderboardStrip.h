#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/collections/TypedObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "screens/leaderboard/GameSparksScoreDisplay.h"
#include "screens/neighbours/LevelLeaderboards.h"

namespace carom {

class GameObject;
class HorizontalLayoutGroup;
class Image;
class ScrollRect;

// The horizontal strip of a level's leaderboard on the level detail and success screens: a log-in
// prompt while logged out, else the rows the backend answers with, a separator at a rank gap and the
// player's row scrolled into view. Rows come from a pool made once from the template row and are
// never destroyed. Off unless the backend is enabled and "enable per level leaderboards" is on.
class LevelLeaderboardStrip : public Component {
 public:
  static constexpr std::size_t kInitialRows = 10;

  // What a placement put on the strip.
  struct Placement {
    std::size_t entryCount = 0;
    bool separatorShown = false;
    GameSparksScoreDisplay* player = nullptr;
    GameSparksScoreDisplay* above = nullptr;
    GameSparksScoreDisplay* below = nullptr;
  };
  using Placed = std::function<void(const Placement&)>;

  Ref<GameObject> gameSparksLogInParent;
  Ref<Image> gameSparksLogInIcon;
  Ref<GameObject> gameSparksScoresParent;
  Ref<GameObject> gameSparksLoadingDisplay;
  Ref<GameObject> gameSparksNoScores;
  Ref<GameObject> gameSparksScoreSeparator;
  Ref<ScrollRect> scoreDisplayScroll;
  Ref<HorizontalLayoutGroup> scoreDisplayLayout;
  Ref<GameSparksScoreDisplay> firstGameSparksScoreDisplay;

  // The backend is on and the per-level boards are switched on.
  static bool isAllowed();
  // Hidden with the backend off; else shown waiting: the log-in prompt or the loading rows.
  void clearGameSparksDisplay();
  // Asks for the level's scores when logged in; placed runs with the rows shown, unless the strip
  // has left the screen by the time the answer comes.
  void requestScores(const std::optional<std::string>& map, int level, Placed placed);
  // The normalised horizontal position that brings the row into view among activeCount rows; one
  // row's width less when the row is about to swell in.
  float rowPosition(const GameSparksScoreDisplay& row, std::size_t activeCount, bool animating) const;
  void scrollTo(float position);
  void enableScrolling(bool enabled);

  // Places the answer's rows; public for the screens' tests.
  Placement place(const std::vector<LeaderboardEntry>& entries);

 private:
  void setShown(const Ref<GameObject>& object, bool shown);

  std::unique_ptr<TypedObjectPool<GameSparksScoreDisplay>> pool_;
};

}  // namespace carom
