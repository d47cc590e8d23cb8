#pragma once

namespace carom {

class AchievementController;

// The handler templates the game ships: one per handler kind, and for the configurable kinds one
// per behaviour key the shipped achievements use (assets/config/achievements.txt). Each template is
// an inactive object under the controller, built from a named recipe, so a handler cloned from it
// is rebuilt from the same recipe with the same parameters.
class AchievementHandlerTemplates {
 public:
  // Registers the recipes (once) and lists a template of each in the controller's handlerPrefabs.
  static void addTo(AchievementController& controller);
};

}  // namespace carom
