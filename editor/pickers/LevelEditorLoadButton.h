#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class RawImage;
class RectTransform;
class Text;
struct SnapshotTexture;

// One set of the level-set picker: its id over its snapshot, kept in proportion inside the box.
// A press sends "levelSetWasSelected" with the id up to the picker.
class LevelEditorLoadButton : public Component {
 public:
  static constexpr const char* kWasSelected = "levelSetWasSelected";

  Ref<Text> levelName;
  Ref<RawImage> snapshot;
  float maxSnapHeight = 160.0f;
  float maxSnapWidth = 200.0f;
  Ref<RectTransform> snapRect;

  // An empty id shows an empty button.
  void setLevel(std::string_view levelSetID);
  void buttonWasPressed();

 private:
  std::shared_ptr<SnapshotTexture> shown_;
};

}  // namespace carom
