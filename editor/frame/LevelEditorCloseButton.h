#pragma once

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;

// The editor's close button: pops the top panel.
class LevelEditorCloseButton : public SingletonComponent<LevelEditorCloseButton> {
 public:
  Ref<GameObject> closeButton;

  static void show(bool doShow);
  static void close();
  void closeButtonWasPressed() { close(); }
};

}  // namespace carom
