#pragma once

#include "playfield/director/ScoringPresentation.h"

namespace carom {

// The scoring's presentation in a playfield: texts through the game's text lookup, sounds through
// the playfield's sound service, the big message through the game screens and the happy look on
// the player character, fireworks through the particle controller at the director (the playfield
// has no effect source of its own).
class PlayfieldScoringPresentation : public ScoringPresentation {
 public:
  void characterLooksHappy(float seconds) override;
  std::string stringForKey(std::string_view key) const override;
  void playSoundEvent(std::string_view key) override;
  void setClearMessageColorWithKey(std::string_view colorKey) override;
  void showClearMessage(const std::string& message, const std::string& score) override;
  void showRandomClearMessage(const std::string& extra, const std::string& score) override;
  void playParticleEventAtEffectSource(std::string_view key) override { playParticleEventAtDirector(key); }
  void playParticleEventAtDirector(std::string_view key) override;
};

}  // namespace carom
