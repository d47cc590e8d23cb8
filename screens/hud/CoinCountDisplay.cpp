/*
 * Keeps one label in step with the wallet by two routes. Notifications and enabling write the
 * number at once through show, while lerpCount animates it through a chain of two handles kept in
 * count_. The animation callbacks hold Refs to the label and this component and check them on each
 * use, since either may be gone before the run ends.
 */
#include "screens/hud/CoinCountDisplay.h"

#include <cmath>

#include "engine/notifications/NotificationServer.h"
#include "foundation/startup/GameFlowController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "screens/hud/CounterPayload.h"
#include "screens/hud/HudDirector.h"
#include "screens/text/ScreenText.h"

namespace carom {
namespace {

int walletCoins() {
  const PlaytimeOverseer* director = HudDirector::director();
  return director ? director->coinCount() : 0;
}

}  // namespace

void CoinCountDisplay::onEnable() {
  observers_.push_back(NotificationServer::instance().subscribe(
      gameObject(), "CoinCountDidChange",
      NotificationServer::Action([this](const std::any& payload) { updateCount(payload); })));
  // The bar stands before the boot has read the saved wallet: it counts again once the boot ends.
  observers_.push_back(NotificationServer::instance().subscribe(gameObject(), GameFlowController::kDidBootNotification,
                                                                NotificationServer::SimpleAction([this] {
                                                                  // The flag is read again when the notification
                                                                  // arrives, so setting it after enabling still holds
                                                                  // this write back.
                                                                  if (!waitToIncrement) show(walletCoins());
                                                                })));
  if (!waitToIncrement) show(walletCoins());
}

void CoinCountDisplay::onDisable() { observers_.clear(); }

void CoinCountDisplay::updateCount(const std::any& payload) { show(CounterPayload::intOr(payload, 0, "CoinCountDisplay")); }

void CoinCountDisplay::show(int coins) {
  if (Text* text = label.get()) text->text = ScreenText::groupedNumber(coins);
}

void CoinCountDisplay::lerpCount(int count, float time) {
  Text* text = label.get();
  if (text == nullptr) return;
  // An earlier count or its settling must stop first, or both runs would write the label and its
  // scale.
  if (count_) stopRoutine(*count_);
  // Read once, so the run has a fixed start: 100 coins and a count of 50 end at 150.
  const int from = walletCoins();
  Ref<Text> target(text);
  Ref<CoinCountDisplay> self(this);
  count_ = AnimationHelper::lerpMe(
      this, time, AnimationHelper::sharedCurve(AnimationCurveType::easeInEaseOut),
      [target, self, from, count](float t) {
        Text* shown = target.get();
        if (shown == nullptr) return;
        // Rounded to whole coins: a count of 50 at t 0.25 adds 12.5, shown as 13.
        if (CoinCountDisplay* display = self.get()) display->show(from + static_cast<int>(std::lround(count * t)));
        const float scale = 1.1f + 0.15f * t;
        shown->transform()->setLocalScale({scale, scale, 1.0f});
      },
      [target, self] {
        CoinCountDisplay* display = self.get();
        if (display == nullptr) return;
        // The settling starts from 1.25, the scale the swell reaches at t 1 (1.1 + 0.15). Its
        // handle replaces the finished one, so a new lerpCount can stop this part too.
        display->count_ = AnimationHelper::lerpMe(display, 0.1f, [target](float t) {
          const float scale = 1.25f + (1.0f - 1.25f) * t;
          if (Text* shown = target.get()) shown->transform()->setLocalScale({scale, scale, 1.0f});
        });
      });
}

}  // namespace carom
