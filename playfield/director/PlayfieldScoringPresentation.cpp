/*
 * Carries out the scoring's presentation calls by passing each one to the service that does the
 * work. The director, the character and the particle controller are looked up at the moment of the
 * call and skipped silently when absent, so the scoring need not know whether they exist. Texts,
 * sounds and the big message go straight to the text lookup or the current service.
 */
#include "playfield/director/PlayfieldScoringPresentation.h"

#include "playfield/character/CharacterAnimator.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/GameScreens.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/particles/ParticleController.h"

namespace carom {

void PlayfieldScoringPresentation::characterLooksHappy(float seconds) {
  if (const PlaytimeOverseer* director = PlaytimeOverseer::instance())
    if (CharacterAnimator* character = director->characterAnimator()) character->showHappy(seconds);
}

std::string PlayfieldScoringPresentation::stringForKey(std::string_view key) const {
  return LocalizedTextLookup::stringForKey(key);
}

void PlayfieldScoringPresentation::playSoundEvent(std::string_view key) { PlayfieldSound::current().playSoundEvent(key); }

void PlayfieldScoringPresentation::setClearMessageColorWithKey(std::string_view colorKey) {
  GameScreens::current().setClearMessageColorWithKey(colorKey);
}

void PlayfieldScoringPresentation::showClearMessage(const std::string& message, const std::string& score) {
  GameScreens::current().showClearMessage(message, score);
}

void PlayfieldScoringPresentation::showRandomClearMessage(const std::string& extra, const std::string& score) {
  GameScreens::current().showRandomClearMessage(extra, score);
}

void PlayfieldScoringPresentation::playParticleEventAtDirector(std::string_view key) {
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ParticleController* particles = ParticleController::existing();
  // The director supplies the place and the controller the effect, so both are needed. Effects
  // meant for the effect source end up here too.
  if (director && particles) particles->playParticleEventAtSource(key, *director->transform());
}

}  // namespace carom
