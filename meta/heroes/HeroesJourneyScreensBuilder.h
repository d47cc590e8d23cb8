#pragma once

namespace carom {

class GameObject;
class Transform;

// The heroes journey's screens under the interface root: the journey screen with its row and level
// button templates, and its introduction.
class HeroesJourneyScreensBuilder {
 public:
  static constexpr const char* kRowTemplate = "HeroesJourneyWorldFrame";
  static constexpr const char* kButtonTemplate = "HeroesJourneyLevelButton";

  static void build(Transform* interfaceRoot);
  // The journey's tab on the map's coming-soon section, once per section.
  static void addMapTab(GameObject& comingSoonSection);
};

}  // namespace carom
