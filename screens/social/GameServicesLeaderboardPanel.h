#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class Text;

// The local game services' own leaderboard screen, "GameServicesLeaderboard": the board's best
// rows, rank, name and score, read when the panel moves in from the board the platform leaderboard
// reports to ("google play leaderboard id").
class GameServicesLeaderboardPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "GameServicesLeaderboard";
  static constexpr int kRows = 8;

  std::vector<Ref<Text>> rows;
  Ref<GameObject> emptyNote;

  void panelWillMoveIn() override;

 private:
  void show(const std::vector<std::string>& lines);

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace carom
