#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "levels/themes/PlayfieldTheme.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class BackdropDarkening;
class GameObject;

// Shows the current theme behind the playfield and runs the backdrop effects. Follows the theme
// through "ThemeDidChange"; the renderers draw what it has chosen (backdropArt, overlayArt).
class PlayfieldBackdropController : public Component {
 public:
  // Scene data.
  Ref<GameObject> backdrop;
  Ref<GameObject> cutOutOverlay;
  Ref<BackdropDarkening> darkenBackDropAnimator;
  Ref<GameObject> discoEventEffects;
  Ref<GameObject> galacticEventEffects;
  std::function<bool()> isWideScreen = [] { return false; };
  // Whether the level being played belongs to the current three-stage event.
  std::function<bool()> levelIsThreeStageEvent = [] { return false; };

  void resetTheme();
  void darkenBackground(bool on);

  // What the renderers show.
  std::shared_ptr<const TileArt> backdropArt;
  std::shared_ptr<const TileArt> overlayArt;
  bool overlayVisible = true;
  std::string overlaySortingLayer;
  bool hasAnimated = false;

 protected:
  // Observes from creation; the scene data is in place by the first frame, when the art is set.
  void awake() override;
  void start() override;

 private:
  void setEffects(const Ref<GameObject>& effects, bool on);
  void resetDarkening();

  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
