/*
 * Answers with the game services last passed to replace, or the shared local ones while that is
 * null; nothing here deletes the replacement.
 */
#include "platform/services/GameServices.h"

#include "platform/services/LocalGameServices.h"

namespace carom {
namespace {

GameServices*& replacingServices() {
  static GameServices* services = nullptr;
  return services;
}

}  // namespace

GameServices& GameServices::current() {
  return replacingServices() != nullptr ? *replacingServices() : LocalGameServices::shared();
}

void GameServices::replace(GameServices* services) { replacingServices() = services; }

}  // namespace carom
