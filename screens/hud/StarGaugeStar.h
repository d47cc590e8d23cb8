#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"

namespace carom {

class GameObject;
class Image;

// One star on the star gauge: its empty and filled looks, and a bright overlay tint while it has
// just been filled.
class StarGaugeStar : public Component {
 public:
  Ref<Image> star;
  Ref<GameObject> filledStar;
  Ref<GameObject> emptyStar;
  Rgba defaultTint = Rgba::white();
  Rgba overlayTint = Rgba::fromHex(0xFFF3B0FF);

  // Shows the filled look with the overlay and plays "UI_LevelProgress_Star<n>", once until Reset.
  void FillStar(int trackedStarCount);
  void Reset();
  void restoreDefaultTint();
  bool isFilled() const;
};

}  // namespace carom
