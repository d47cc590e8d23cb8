#pragma once

#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace carom {

// One entry of the save choice: a title, the highest completed level and the last-saved time of
// one save, and a tick with a highlighted background when it is the chosen one.
class CloudSavePanelItem : public Component {
 public:
  Ref<Text> saveTitle;
  Ref<Text> saveHighScore;
  Ref<Text> saveTime;
  Ref<Image> tick;
  Ref<Image> background;
  Sprite selected;
  Sprite notSelected;
  // The tick's pop: starting scale and seconds back to its size.
  float scale = 1.5f;
  float duration = 0.25f;

  void setAsLocalSave();
  void setAsCloudSave();
  void setAsNewGame();
  void select();
  void deselect();

 private:
  void showSave(const char* titleKey, bool useCloudSave);
};

}  // namespace carom
