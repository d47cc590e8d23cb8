/*
 * Fills the leaderboard rows in two chained requests, first the scores and then the names of the
 * users in them. The rows are blank and the empty note shows until both have answered.
 */
#include "screens/social/GameServicesLeaderboardPanel.h"

#include <map>

#include "engine/config/EnvironmentController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "services/social/LeaderboardController.h"
#include "services/social/SocialWrapper.h"

namespace carom {

void GameServicesLeaderboardPanel::panelWillMoveIn() {
  show({});
  // The callbacks hold a bare this, so they carry a weak copy of alive_, which expires with the
  // panel. It has to be tested before any member is touched.
  const std::weak_ptr<bool> alive = alive_;
  const std::string board = EnvironmentController::instance().stringForKey(LeaderboardController::kLeaderboardIdKey);
  SocialWrapper::LoadScores(board, [this, alive](const std::vector<SocialWrapper::Score>& scores) {
    // With no scores the empty note from show({}) simply stays.
    if (alive.expired() || scores.empty()) return;
    std::vector<std::string> ids;
    for (const SocialWrapper::Score& score : scores) ids.push_back(score.userId);
    SocialWrapper::LoadUsers(ids, [this, alive, scores](const std::vector<SocialWrapper::Profile>& profiles) {
      if (alive.expired()) return;
      std::map<std::string, std::string> names;
      for (const SocialWrapper::Profile& profile : profiles) names[profile.id] = profile.userName;
      std::vector<std::string> lines;
      for (const SocialWrapper::Score& score : scores) {
        // A user without a returned profile is listed by user id.
        const auto name = names.find(score.userId);
        lines.push_back(std::to_string(score.rank) + ".  " + (name != names.end() ? name->second : score.userId) +
                        "  " + std::to_string(score.value));
      }
      show(lines);
    });
  });
}

// Rows beyond the lines are blanked, so three lines on eight rows leave five empty, and lines
// beyond the rows are dropped.
void GameServicesLeaderboardPanel::show(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Text* row = rows[i].get();
    if (row == nullptr) continue;
    row->text = i < lines.size() ? lines[i] : std::string();
  }
  setActive(emptyNote, lines.empty());
}

}  // namespace carom
