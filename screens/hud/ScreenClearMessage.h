#pragma once

#include <string>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Ref.h"
#include "screens/hud/ScreenColorGroup.h"

namespace carom {

class Outline;
class RectTransform;
class Shadow;
class SimpleAnimator;
class Text;

// The big centred banner of screen clears and bonuses, with the points under it. Posts
// "ScreenClearMessageDidStart" as it shows and "ScreenClearMessageDidComplete" when its animation
// ends. The static operations do nothing without an instance.
class ScreenClearMessage : public SingletonComponent<ScreenClearMessage> {
 public:
  ScreenColorGroup defaultColors;
  std::vector<ScreenColorGroup> colors;
  // Localisation keys of the random screen-clear messages.
  std::vector<std::string> keys;
  Ref<SimpleAnimator> myAnimator;
  Ref<Text> myText;
  Ref<Text> myScore;
  Ref<Shadow> myShadow;
  Ref<Outline> myOutline;

  static void setColorWithKey(std::string_view key);
  static void showClearMessage(const std::string& message, const std::string& score);
  static void showRandomClearMessage(const std::string& extra, const std::string& score);
  static void cleanup();

 protected:
  void start() override;

 private:
  void apply(const ScreenColorGroup& group);
  void show(const std::string& message, const std::string& score);
  void fitToScreen();

  Ref<RectTransform> myRect_;
  NotificationSubscription resolutionChanged_;
};

}  // namespace carom
