/*
 * Adds the amount carried by each post, so one award of 3 moves the counter by 3 in a single step.
 */
#include "economy/achievements/kinds/AchievementHandlerCountIngredients.h"

#include "engine/notifications/NotificationServer.h"

namespace carom {

void AchievementHandlerCountIngredients::startCheckingForProgress() {
  observe("IngredientAwarded", [this](const std::any& payload) { ingredientAwarded(payload); });
}

void AchievementHandlerCountIngredients::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountIngredients::ingredientAwarded(const std::any& payload) {
  // A null result means no usable count came with the post, so the counter stays as it is.
  if (const int* count = NotificationServer::payloadAs<int>(payload, "[AchievementHandlerCountIngredients]"))
    incrementCounter(*count);
}

}  // namespace carom
