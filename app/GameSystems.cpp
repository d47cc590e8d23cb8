/*
 * Adds the platform services to the game, then applies the seed and the developer switches. A
 * headless run passes its flag to the controller and audio systems and gets no desktop
 * notifications.
 */
#include "app/GameSystems.h"

#include "app/DeveloperSwitches.h"
#include "engine/random/KuldraRandom.h"
#include "platform/app/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/PlatformRandom.h"
#include "platform/input/controller/ControllerSystem.h"
#include "platform/net/NetworkSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/DueNotificationSystem.h"
#include "playfield/physics/PlayfieldPhysics.h"

namespace carom {

void installGameSystems(Game& game) {
  const bool headless = game.options().headless;
  game.addSystem<ControllerSystem>(headless);
  PhysicsSystem& physics = game.addSystem<PhysicsSystem>();
  PlayfieldPhysics::applyLayers(physics.layers());
  // The music tracks take long to synthesise: render every sound before a frame first needs it.
  game.addSystem<AudioSystem>(headless).sounds().renderInBackground();
  game.addSystem<NetworkSystem>();
  if (!headless) {
    // When no notifier connects, the system is left out and start-up carries on.
    if (auto notifier = DesktopNotifier::connect("Carom")) game.addSystem<DueNotificationSystem>(std::move(notifier));
  }
  // The test is for presence, so a given seed of 0 still counts; both generators receive the same
  // value.
  if (game.options().seed) {
    KuldraRandom::seedUnseeded(*game.options().seed);
    PlatformRandom::seed(*game.options().seed);
  }
  followDeveloperBuild();
}

}  // namespace carom
