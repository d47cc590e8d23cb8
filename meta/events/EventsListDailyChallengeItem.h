#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class Image;
class LayoutElement;
class Text;

// The daily challenge's row in the events list: playable until today's challenge is won, with the
// countdown to the next local midnight; once won it waits for tomorrow with its play button hidden.
// Redrawn at once when shown, then once a second. Main thread only.
class EventsListDailyChallengeItem : public Component {
 public:
  Ref<Text> nextDayTimerText;
  Ref<Text> finishesInLabelText;
  Ref<LayoutElement> timerFrameLayoutElement;
  float frameAloneHeight = 0.0f;
  float frameSharedHeight = 0.0f;
  Ref<GameObject> playButton;
  Ref<Image> previewImage;
  Ref<GameObject> playNowCallout;

  void playDailyChallengeButtonWasPressed();
  bool showsPlayable() const { return playable_; }

 protected:
  void onEnable() override;
  void onDisable() override { running_ = false; }
  void update() override;

 private:
  void step();

  bool running_ = false;
  bool playable_ = false;
  double nextStep_ = 0.0;
};

}  // namespace carom
