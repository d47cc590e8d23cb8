#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"

namespace carom {

// Plays what the editor asked to test once the game has booted: a level by number, revision and
// map (the editor's saved sets and levels defined first, and its bake for the test level -17), or
// the set saved under the preference "LevelEditorTestToLoad", started as a level of its own (level
// 1's settings on the map "editortest"). When that level ends the editor's scene comes back. Lives
// in the game scene.
class LevelEditorTestPlay : public Component {
 public:
  static constexpr const char* kTestToLoadKey = "LevelEditorTestToLoad";
  static constexpr const char* kNumberedTestKey = "LevelEditorNumberedTestToLoad";
  static constexpr const char* kMapTestKey = "LevelEditorMapTestToLoad";
  static constexpr const char* kRevisionTestKey = "LevelEditorRevisionTestToLoad";
  static constexpr int kBakedTestLevel = -17;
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
  void playNumberedTest();
  void levelDidEnd();

  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
