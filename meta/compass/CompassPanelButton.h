#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Text;
class WorldMeta;

// One world of the compass panel: its title, its stars earned out of those available and its first
// level; pressing it scrolls the map there.
class CompassPanelButton : public Component {
 public:
  static constexpr const char* kUpdateDisplay = "updateDisplay";

  Ref<Text> worldName;
  Ref<Text> starCount;
  Ref<Text> firstLevelNumber;

  const WorldMeta* theWorld() const { return theWorld_.get(); }
  void setWorld(std::shared_ptr<WorldMeta> world) { theWorld_ = std::move(world); }

  void updateDisplay();
  void mapButtonWasPressed();

 protected:
  void awake() override;

 private:
  bool hasWorld() const;

  std::shared_ptr<WorldMeta> theWorld_;
};

}  // namespace carom
