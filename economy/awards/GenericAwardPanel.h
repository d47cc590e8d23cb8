#pragma once

#include <string>
#include <vector>

#include "economy/awards/AwardPanelBase.h"
#include "economy/rewards/ChestReveal.h"

namespace carom {

class AwardCoinExplosion;
class BoxSwapTrack;
class Image;

// The award panel "GenericAwardPanel": an item icon over a box that opens as the panel comes in,
// with coins bursting out and flying to the coin display when coins are awarded. Its context is an
// AwardContext whose icon is either art or the name of one of `svgIconAssets` (which means coins).
// A tap closes it once the animation has ended or `timeForPanel` seconds have passed. Main thread.
class GenericAwardPanel : public AwardPanelBase {
 public:
  static constexpr const char* kPanelName = "GenericAwardPanel";

  struct IconAsset {
    std::string name;
    std::string art;
  };
  struct Box {
    BoxType boxType = BoxType::standard;
    std::string openBoxAsset;
    std::string closedBoxAsset;
  };

  std::vector<IconAsset> svgIconAssets;
  Ref<Image> icon;
  Ref<BoxSwapTrack> SVGSwapper;
  Ref<AwardCoinExplosion> coinExploder;
  std::vector<Box> Boxes;
  float timeForPanel = 2.0f;
  bool isAwardingCoins = false;
  double openedTime = 0.0;

  void setPanelContext(const std::any& context) override;
  void panelDidMoveIn() override;
  void panelDidTap() override;
  std::string panelName() const override { return kPanelName; }
  // Bound to the move-in animation: the coins burst out when coins are awarded.
  void burstCoins();

 private:
  bool awardsCoins() const;
  bool closing_ = false;
  bool coinsFlown_ = false;
};

}  // namespace carom
