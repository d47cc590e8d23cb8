#pragma once

#include <string_view>

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class LocalizedUIText;
class Text;

// The editor's title bar: the panel's title, a way back to the game when the editor runs inside
// one, and the switch that makes the game show its editor button at start.
class LevelEditorTitleBar : public SingletonComponent<LevelEditorTitleBar> {
 public:
  static constexpr const char* kShowAtLoadKey = "LevelEditorShowEditButtonAtLoad";
  static constexpr const char* kEnabledKey = "editor_show_at_load_enabled";
  static constexpr const char* kDisabledKey = "editor_show_at_load_disabled";

  Ref<GameObject> bar;
  Ref<GameObject> backToGameButton;
  Ref<Text> title;
  Ref<LocalizedUIText> showAtLoadLabel;

  static void show(bool doShow, std::string_view content);
  static bool shouldShowEditorButtonAtLoad();
  void updateShowAtLoad();
  void backToGameWasPressed();
  void toggleShowAtLoad();
};

}  // namespace carom
