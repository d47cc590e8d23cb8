#pragma once

namespace carom {

class GameObject;
class Transform;

// The recipes of the chest reveal: the panel "ChestOpenPanel" with its chest looks, and the reward
// slot "ChestOpenItem" the panel's pool clones.
class ChestRevealTemplates {
 public:
  static constexpr const char* kItemTemplate = "ChestOpenItem";

  static void registerAll();
  // Registers the recipes and builds the panel, parked, under the interface root.
  static GameObject* buildPanel(Transform* root);
};

}  // namespace carom
