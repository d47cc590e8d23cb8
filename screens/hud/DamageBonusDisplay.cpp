/*
 * Three notifications drive one label: a changed bonus rewrites and pops it, a completed turn
 * plays the fader, and the end of the level empties the text. The subscriptions are made once in
 * start and kept in observers_, with no release on disable. The wording is looked up on the first
 * bonus worth showing and reused from then on.
 */
#include "screens/hud/DamageBonusDisplay.h"

#include "engine/notifications/NotificationServer.h"
#include "engine/text/StringExtensions.h"
#include "platform/canvas/Text.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "screens/hud/HudDirector.h"
#include "screens/text/ScreenText.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

void DamageBonusDisplay::start() {
  NotificationServer& server = NotificationServer::instance();
  observers_.push_back(server.subscribe(gameObject(), "DamageBonusDidChange",
                                        NotificationServer::SimpleAction([this] { updateDamageBonus(); })));
  observers_.push_back(
      server.subscribe(gameObject(), "turnDidComplete", NotificationServer::SimpleAction([this] { fadeBonus(); })));
  observers_.push_back(
      server.subscribe(gameObject(), "LevelDidEnd", NotificationServer::SimpleAction([this] { killIt(); })));
  killIt();
}

void DamageBonusDisplay::updateDamageBonus() {
  // The fader is reset before anything else, so a fade begun by the previous turn does not carry
  // on over the new number.
  if (SimpleAnimator* fader = damageBonusFader.get()) fader->stopAndMoveToFront();
  const PlaytimeOverseer* director = HudDirector::director();
  const int multiplier = director ? director->damageMultiplierThisTurn() : 1;
  // A missing director counts as 1, which takes this same branch and leaves the label empty.
  if (multiplier < 2) {
    killIt();
    return;
  }
  if (!damageTemplate_) damageTemplate_ = ScreenText::text("bonus_damage_amount");
  // The replacement works on a copy, so the kept template still has its "<1>" for the next change.
  std::string shown = *damageTemplate_;
  StringExtensions::ReplaceAll(shown, "<1>", std::to_string(multiplier));
  if (Text* text = damageBonus.get()) text->text = shown;
  if (SimpleAnimator* popper = damageBonusPopper.get()) popper->goForward(nullptr);
}

void DamageBonusDisplay::fadeBonus() {
  if (SimpleAnimator* fader = damageBonusFader.get()) fader->goForward(nullptr);
}

void DamageBonusDisplay::killIt() {
  if (Text* text = damageBonus.get()) text->text.clear();
}

}  // namespace carom
