#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "playfield/relays/CharacterOutfit.h"

namespace carom {

class GameObject;

// Keeps the character's props in line with what it wears. The props switch when the list is
// applied; the matching animation layer waits for a clip to call equipAnimationOverride, so the
// pose changes at a chosen moment.
class AnimationWumbleActivateObjects : public Component {
 public:
  Ref<GameObject> hammer;
  Ref<GameObject> sunglasses;
  std::vector<Ref<GameObject>> trafficOutfitPeices;
  std::vector<CharacterOutfit> currentOutfits;
  bool isOutfitListDirty = true;
  std::optional<std::string> animationLayerID;
  int weight = 0;

  void addToCurrentOutfits(CharacterOutfit outfit, const std::string& layerID);
  void removeOutfit(CharacterOutfit outfit, const std::string& layerID);
  void removeAllOutfits();
  void updateActiveOutfits();
  void equipAnimationOverride();

 protected:
  void awake() override;

 private:
  bool wears(CharacterOutfit outfit) const;
};

}  // namespace carom
