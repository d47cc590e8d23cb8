#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class RawImage;

// An interface image that plays particle events into itself, for the panel's controls and
// animation events; a looping effect runs until the next one or until the panel is disabled.
class ParticlePanel : public Component {
 public:
  Ref<RawImage> renderImage;
  // The handle of its running looping effect.
  std::optional<std::string> particleID;

  void playEvent(const std::string& key);

 protected:
  void awake() override;
  void onDisable() override;

 private:
  void stopRunning();
};

}  // namespace carom
