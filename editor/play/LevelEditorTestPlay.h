#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"

namespace carom {

// Plays the level set the editor asked to test: once the game has booted, the set saved under the
// preference "LevelEditorTestToLoad" is defined from its file and started as a level of its own
// (level 1's settings on the map "editortest"); when that level ends the editor's scene comes back.
// Lives in the game scene.
class LevelEditorTestPlay : public Component {
 public:
  static constexpr const char* kTestToLoadKey = "LevelEditorTestToLoad";
  static constexpr const char* kTestMap = "editortest";
  static constexpr const char* kLevelDidEnd = "LevelDidEnd";
  // The editor's scene, registered by the app.
  static constexpr const char* kEditorScene = "LevelEditor";

  // The test level made of the set and defined in the catalogue; false (logged) when it cannot be.
  static bool defineTestLevel(std::string_view setID);

 protected:
  void start() override;

 private:
  void gameDidBoot();
  void levelDidEnd();

  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
