#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace carom {

class GameObject;
class Image;
class LevelMeta;

// An interface picture with an event look: the event picture inside a special event's level (the
// daily challenge, the daily seeded level or the running three-stage event), the standard one
// elsewhere. A gameplay element follows the level being played each time it is shown.
class EventPaletteSwapUI : public Component {
 public:
  Ref<Image> UIElement;
  Sprite standardSVG;
  Sprite eventSVG;
  bool isGameplayElement = false;
  // The level it last followed, by identity; none before the first.
  const LevelMeta* storedLevel = nullptr;

  // Standard without a level or an events controller.
  void updateUIElement(const LevelMeta* level);
  void updateUIElement(bool isEventLevel);

  // Gives a picture its event look, by the art names of both looks.
  static EventPaletteSwapUI* addTo(Image& image, const std::string& standardArt, const std::string& eventArt);
  // A screen's palette-swap elements, hidden ones too, and their update for the level it shows.
  static std::vector<Ref<EventPaletteSwapUI>> collect(const GameObject& screen);
  static void updateAll(const std::vector<Ref<EventPaletteSwapUI>>& swaps, const LevelMeta* level);

 protected:
  void onEnable() override;
};

}  // namespace carom
