#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/slots/ServiceSlot.h"
#include "platform/render/Sprite.h"

namespace carom {

// One sticker of the events as the progress panel shows it.
struct ProgressSticker {
  std::string stickerID;
  Sprite art;
};

// One row of the highest-level leaderboard.
struct HighLevelEntry {
  int rank = 0;
  int level = 0;
  bool isMe = false;
  std::string name;
};

// What the progress panel asks of the events (stickers, the daily seeded mode and its leaderboard
// block) and of the backend's highest-level leaderboard. The events controller and the backend's
// leaderboards install an implementation; the neutral form is a game without them: no stickers, no
// daily seeded mode, an empty leaderboard, and each completion runs at once.
class ProgressPanelNeighbours : public ServiceSlot<ProgressPanelNeighbours> {
 public:
  using Done = std::function<void()>;
  using HighLevels = std::function<void(std::vector<HighLevelEntry>)>;

  virtual ~ProgressPanelNeighbours() = default;

  // Every sticker definition, in definition order.
  virtual std::vector<ProgressSticker> allStickers();
  virtual bool isStickerUnlocked(const std::string& stickerID);
  virtual bool canShowDailySeeded();
  // Redraws the daily seeded leaderboard block, then runs `done`.
  virtual void updateDailyLeaderboardDisplay(Done done);
  virtual void tryGetHighLevels(const std::string& map, int count, HighLevels answer);
};

}  // namespace carom
