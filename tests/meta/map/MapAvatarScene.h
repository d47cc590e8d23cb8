#pragma once

#include <any>
#include <sstream>
#include <string>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "meta/map/MapAvatar.h"
#include "meta/narrative/NarrativeChatPanelBuilder.h"
#include "meta/narrative/NarrativeController.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Objects.h"
#include "tests/economy/catalogue/StoreFixture.h"
#include "tests/meta/map/MapTestScene.h"
#include "tests/meta/narrative/NarrativeTestNeighbours.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

// The shipped map with its avatar and the shipped map chests, over a panel stack holding a bare
// "MapPanel", the chat screen and one other panel; the avatar's notifications are kept in order with the name of
// the button each names.
class MapAvatarScene : public MapTestScene {
 protected:
  void SetUp() override {
    MapTestScene::SetUp();
    narrative = GameObject::create("NarrativeController")->addComponent<NarrativeController>();
    narrative->bootstrap();
    // The shipped chests, as the "bootstrap" block defines them.
    std::istringstream bootstrap(Files::readText(std::filesystem::path(CAROM_ASSETS) / "config/bootstrap.txt").value_or(""));
    for (std::string line; std::getline(bootstrap, line);) {
      if (line.starts_with(MapChestMeta::kDefineCommand)) run(line);
    }
    GameObject* root = GameObject::create("UI Root");
    root->addComponent<RectTransform>();
    auto* helper = root->addComponent<PanelHelper>();
    auto* menu = root->addComponent<MenuController>();
    menu->panelHelper = Ref<PanelHelper>(helper);
    for (const char* name : {"MapPanel", "OtherPanel"})
      PanelStyle::fullScreen(name, root->transform())->gameObject()->addComponent<PanelMover>();
    chatPanel = NarrativeChatPanelBuilder::build(root->transform());
    menu->bootstrap();
    for (const char* name : {MapAvatar::kAtLevelButton, MapAvatar::kMoveTowardsLevelButton})
      NotificationServer::instance().addObserver(watcher, name, [this, name](const std::any& payload) {
        const auto* button = std::any_cast<Ref<GameObject>>(&payload);
        notes.push_back(std::string(name) + " " + (button && *button ? (*button)->name() : "none"));
      });
    for (const char* name : {MapAvatar::kIsMoving, MapAvatar::kHasStopped, MapAvatar::kCelebrating})
      NotificationServer::instance().addObserver(watcher, name,
                                                 NotificationServer::SimpleAction([this, name] { notes.push_back(name); }));
  }

  // Boots the map around the highest unlocked level and shows it with the map screen on top.
  MapAvatar* showMap() {
    bootMap();
    map->enableMap(true);
    MenuController::showUI("MapPanel");
    game.step(2);
    return MapAvatar::instance();
  }

  std::vector<std::string> takeNotes() { return std::exchange(notes, {}); }

  static Vector3 avatarPosition() { return MapAvatar::instance()->avatar->position(); }

  NarrativeController* narrative = nullptr;
  NarrativeChatPanel* chatPanel = nullptr;
  NarrativeTestNeighbours neighbours;
  SlotHandle neighboursSlot{LevelNeighbours::install(neighbours)};
  testing::RecordingReveal reveal;
  std::vector<std::string> notes;
};

}  // namespace carom
