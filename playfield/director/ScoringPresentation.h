#pragma once

#include <string>
#include <string_view>

namespace carom {

// What the scoring shows and plays on screen: sounds, localised texts, the bonus fireworks, the
// big on-screen message and the character's happy look. The director fills it in with the scene's
// objects; the base is silent and answers a text key with the key itself.
class ScoringPresentation {
 public:
  virtual ~ScoringPresentation() = default;

  virtual std::string stringForKey(std::string_view key) const { return std::string(key); }
  virtual void playSoundEvent(std::string_view /*key*/) {}
  // Moves the bonus particle source to the world origin and plays the event there.
  virtual void playParticleEventAtEffectSource(std::string_view /*key*/) {}
  // Plays the event at the director's own position.
  virtual void playParticleEventAtDirector(std::string_view /*key*/) {}
  // The big on-screen message.
  virtual void setClearMessageColorWithKey(std::string_view /*colorKey*/) {}
  virtual void showClearMessage(const std::string& /*message*/, const std::string& /*score*/) {}
  // One of the message's random screen-clear texts, with an extra line and a score line.
  virtual void showRandomClearMessage(const std::string& /*extra*/, const std::string& /*score*/) {}
  virtual void characterLooksHappy(float /*seconds*/) {}
};

}  // namespace carom
