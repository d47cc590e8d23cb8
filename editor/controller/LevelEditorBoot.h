#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/boot/BootableComponent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

// Starts the editor in its own scene without the game's boot chain: the members the scene lists
// (build flags, texts, saved state, the level catalogue, the configuration scripts, the board),
// all first steps in order and then all second steps, then the panel stack, the sets saved by the editor, and the
// start panel. The preview cells are made one frame after start.
class LevelEditorBoot : public Component {
 public:
  static constexpr const char* kEditorTileset = "defaultTiles";
  static constexpr const char* kEditorDefinitions = "editor";
  std::vector<Ref<BootableComponent>> partialBoot;
  bool hasBooted = false;

 protected:
  void start() override;

 private:
  // Every member's first step in order, then every member's second step.
  void bootMember(std::size_t index, bool completionPass);
  void bootstrapFinalStep();
  Routine preloadPool();
};

}  // namespace carom
