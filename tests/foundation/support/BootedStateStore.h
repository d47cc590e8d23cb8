#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/boot/BootCompletion.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestGame.h"

namespace carom {

// A headless game with a state store over its data folder, and a watcher that records the store's
// notifications in order ("GameStateWillSave", "CorruptSavesFound:1", ...).
class BootedStateStore {
 public:
  BootedStateStore() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    watcher = GameObject::create("Watcher");
    for (const char* name : {"GameStateWillSave", "GameStateDidSave"}) {
      NotificationServer::instance().addObserver(watcher, name, [this, name] { notes.emplace_back(name); });
    }
    NotificationServer::instance().addObserver(watcher, "CorruptSavesFound", [this](const std::any& payload) {
      const int* count = NotificationServer::payloadAs<int>(payload, "test");
      notes.push_back("CorruptSavesFound:" + (count ? std::to_string(*count) : std::string("?")));
    });
  }
  ~BootedStateStore() { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  // Creates the store and runs its boot; true when the boot completed.
  bool boot() {
    store = GameObject::create("GameStateController")->addComponent<GameStateController>();
    bool completed = false;
    store->bootstrap(BootCompletion("GameStateController", [&completed] { completed = true; }));
    return completed;
  }
  // The end of the whole boot chain.
  void finishBoot() { NotificationServer::instance().postNotification("BootstrapDidCompleteNotification"); }
  int count(const std::string& note) const {
    int n = 0;
    for (const std::string& seen : notes) n += seen == note;
    return n;
  }

  TestGame game;
  GameObject* watcher = nullptr;
  GameStateController* store = nullptr;
  std::vector<std::string> notes;
};

}  // namespace carom
