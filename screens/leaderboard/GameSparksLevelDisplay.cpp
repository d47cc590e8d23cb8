/*
 * Fills one row of the highest-level board from a leaderboard entry, sharing the picture request,
 * name shortening and marker choice with the score rows through LeaderboardRowPicture.
 */
#include "screens/leaderboard/GameSparksLevelDisplay.h"

#include "platform/canvas/Text.h"
#include "screens/neighbours/LevelLeaderboards.h"
#include "screens/text/ScreenText.h"

namespace carom {

void GameSparksLevelDisplay::ShowDisplay(const LeaderboardEntry& entry) {
  picture_.ask(*this, avatarImage, entry, "GameSparksLevelDisplay");
  if (Text* rank = rankLabel.get()) rank->text = entry.Rank <= 0 ? "--" : std::to_string(entry.Rank);
  if (Text* name = nameLabel.get()) name->text = LeaderboardRowPicture::firstName(entry.name);
  if (Text* level = levelLabel.get()) {
    // A score of 12 goes into the short level phrase as "12"; zero or less means no level.
    level->text = entry.Score <= 0 ? "--" : ScreenText::dynamic("menu_level_short", std::to_string(entry.Score));
  }
  LeaderboardRowPicture::showMarker(isMeImage, entry.IsMe, meSvg, notMeSvg);
}

}  // namespace carom
