#pragma once

#include <functional>
#include <string>

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class Image;
class RectTransform;
class Text;

// The share picture's view: a square of artwork with the score and level on their backdrops and
// the game's logo, laid over the screen for the one frame it is captured in and saved at the
// capture size through ShareController. A negative score or level is not shown.
class ShareCamera : public SingletonComponent<ShareCamera> {
 public:
  using Completion = std::function<void(bool success)>;

  Ref<GameObject> viewHolder;
  Ref<RectTransform> canvasRect;
  Ref<Image> imageSVG;
  Ref<Text> scoreLabel;
  Ref<GameObject> scoreBackground;
  Ref<Text> levelLabel;
  Ref<GameObject> levelBackground;
  Ref<GameObject> logo;
  int captureWidth = 1024;
  int captureHeight = 1024;

  static constexpr int kSortingOrder = 1000;

  // Builds the view, hidden, on a canvas of its own.
  static ShareCamera* build();
  static void screenShot(int score, int level, const std::string& artwork, Completion completion);

 private:
  void compose(int score, int level, const std::string& artwork);
};

}  // namespace carom
