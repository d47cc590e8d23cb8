#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace carom {

class BuildTimeFlagLoader;

// The start-up scene's driver: from the second frame on it copies the build flags, loads the game's
// scenes additively, then makes the default scene active and hands over to the boot controller.
// It removes its own object once it has handed over.
class BootSceneLoader : public Component {
 public:
  // Scene data.
  std::vector<std::string> scenesToBoot;
  Ref<BuildTimeFlagLoader> buildTimeFlagLoader;
  std::string defaultActiveScene;
  bool loadAllScenesAtOnce = true;
  // 0 or less: no load-time logs; 1 info; 2 warning; 3 or more error.
  int loadTimeLogLevel = 0;

  std::vector<std::string> scenesWaitingToBeBooted;
  bool bootstrapped = false;

  bool shouldLoadScene(const Scene& scene) const;
  void bootstrap();

 protected:
  void update() override;
  void onDestroy() override;

 private:
  void startBootLoad();
  void bootScene(const std::string& sceneName);
  void sceneDidLoad(Scene scene);
  void handOver();
  void logLoadTime(const std::string& stage) const;
  bool anotherLoaderIsRunning() const;

  std::chrono::steady_clock::time_point loadTimeStopwatch_;
  std::string lastLoadedScene_;
  Signal<Scene, LoadSceneMode>::Connection sceneLoadedConnection_ = 0;
  bool leaving_ = false;
};

}  // namespace carom
