#pragma once

#include "meta/map/WorldSelfieAward.h"

namespace carom {

// The world selfies as the map and the chats reach them: the award panel and the selfie panel.
class PanelSelfieAwards : public WorldSelfieAward {
 public:
  void awardSelfie(const std::string& worldID, std::function<void()> completion) override;
  void showSelfiePanel(const std::string& worldName, const std::string& selfieSvg,
                       std::function<void()> completion) override;
};

}  // namespace carom
