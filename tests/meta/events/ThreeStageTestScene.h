/*
 * Sets up a headless game in which a three-stage event can be played through its real screens.
 * SetUp fixes the settings and the clock, installs the global hooks (texts, chest reveal), builds
 * the playfield and the panels, and boots the event lines last, once the screens are there. Tests
 * then act through winStage, setCoins and press, and read the result back through top, shows and
 * the recorded reveals. A chest reveal stays open until the test calls close() on it, so what
 * follows a reveal can be checked apart from the reveal itself. TearDown takes the global hooks
 * out again before the base class tears down.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/freegift/FreeGiftTemplates.h"
#include "economy/rewards/ChestReveal.h"
#include "engine/loot/LootDropTableController.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "meta/events/EventsScreensBuilder.h"
#include "meta/events/ThreeStageScreensBuilder.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Templates.h"
#include "platform/files/Files.h"
#include "platform/render/RenderSystem.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/meta/events/EventsTestScene.h"
#include "tests/support/SeededDraws.h"
#include "tests/support/ShippedTexts.h"
#include "tests/support/board/ModelBlock.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"
#include "ui/panels/PanelMover.h"

namespace carom {

// Keeps what each reveal was handed; the reveal "closes" when the test runs its completion.
class RecordedReveal : public ChestReveal {
 public:
  // The three lists grow together, so one index describes one reveal. Just the latest completion
  // is kept: a second reveal before close() replaces the first completion, which then does not
  // run.
  void showChestOpen(const std::vector<std::string>& rewards, std::string_view source, BoxType box,
                     std::function<void()> completion) override {
    reveals.push_back(rewards);
    sources.emplace_back(source);
    boxes.push_back(box);
    pending = std::move(completion);
  }
  void close() {
    // The completion is moved out and `pending` cleared before it runs, because it may open
    // another reveal. Clearing afterwards would wipe the completion that the new reveal has just
    // stored. With nothing pending, close() does nothing.
    auto completion = std::move(pending);
    pending = nullptr;
    if (completion) completion();
  }

  std::vector<std::vector<std::string>> reveals;
  std::vector<std::string> sources;
  std::vector<BoxType> boxes;
  std::function<void()> pending;
};

// The shipped events during one of the shipped three-stage runs, the events' screens on a 1080x1920
// interface with the shared close button and a stand-in mini shop, a director holding the wallet,
// and a reveal that records what it is given.
class ThreeStageTestScene : public EventsTestScene {
 protected:
  static constexpr const char* kEventId = "disco06";
  static constexpr const char* kMap = "discomeadow";

  void SetUp() override {
    EventsTestScene::SetUp();
    // The shipped switches of the mode.
    setKey("show three stage event in release", "true");
    setKey("three stage event entry coin cost", "200");
    clock.utc = at("2027-03-18 12:00:00 pm");
    render =
        &game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 1080, .height = 1920});
    useShippedTexts();
    // A key without a text comes back as the key itself, so a missing text shows up by name on the
    // screen instead of as a blank.
    LocalizedTextLookup::setSource(
        [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string(key)); });
    LootDropTableController::instance().registerConfigsMethods();
    revealSlot = ChestReveal::install(reveal);

    playfield = GameObject::create("Playfield");
    auto& factory = ProceduralLevelFactory::addTo(*playfield);
    factory.blockPool.bootstrap({std::make_shared<testing::ModelBlockTemplate>()});
    overseer = playfield->addComponent<PlaytimeOverseer>();
    overseer->bootstrap();

    menu = MenuController::createInterfaceRoot();
    root = menu->gameObject();
    close = GameObject::create("CloseButton", root->transform())->addComponent<CloseButton>();
    // No waiting time, so a test can close a panel without first stepping through a delay.
    close->timeToWaitBeforeAllowingCloseButton = 0.0f;
    GameObject* closeFace = GameObject::create("CloseButtonFace", close->transform());
    closeFace->addComponent<RectTransform>();
    close->closeButton = Ref<GameObject>(closeFace);
    EventsScreensBuilder::build(root->transform());
    FreeGiftTemplates::registerAll();
    ThreeStageScreensBuilder::build(root->transform());
    GameObject* shop = GameObject::create("MiniShopPanel", root->transform());
    shop->addComponent<RectTransform>();
    shop->addComponent<PanelMover>()->panelIsModal = true;
    // The menu boots after the panels, the close button and the shop have been put under its root.
    // A panel added below this line would miss that boot.
    menu->bootstrap();
    bootShipped();
  }

  // The text source and the templates are global, so they are emptied here to keep one test's
  // setup out of the next.
  void TearDown() override {
    revealSlot.reset();
    LocalizedTextLookup::setSource({});
    Templates::clear();
    EventsTestScene::TearDown();
  }

  void bootShipped() {
    std::string lines = Files::readText(std::filesystem::path(CAROM_ASSETS) / "config/levels.txt").value_or("");
    // Drops everything up to and including the marker, whose 9 characters are the two colons,
    // "events" and the line break. What is left starts at the first event line. The marker has to
    // be in the file.
    lines.erase(0, lines.find("::events\n") + 9);
    bootWith(lines);
  }

  // The next start of the game: the state read back from disk by a new store, catalogue and
  // events controller, with no event current.
  void restartGame() {
    // The member must point at the new catalogue, since winStage goes through it. The level lines
    // are run and the catalogue completed before the events boot, the events being staged on its
    // levels.
    catalogue = restart();
    run(Files::readText(std::filesystem::path(CAROM_ASSETS) / "config/levels.txt").value_or(""));
    catalogue->bootstrapDidComplete();
    bootShipped();
  }

  std::shared_ptr<TimedEventMeta> disco() const { return events->timedEventMetaWithId(kEventId); }

  void setCoins(int coins) {
    PlayerWallet& wallet = overseer->wallet();
    // Spends the whole balance first, so the wallet ends at exactly `coins`: with 350 held,
    // setCoins(200) uses 350 and then awards 200.
    wallet.useCoins(wallet.coinCount());
    wallet.awardCoins(coins, false, "test");
  }

  // A stage won as the level ending records it: star 1 (at least) on the catalogue's level.
  void winStage(int stage) {
    // The stage number is the level number within kMap, so stage 2 is level 2 of that map.
    catalogue->levelWasCompleted(catalogue->levelWithNumber(stage, std::nullopt, std::string_view(kMap)), 500);
  }

  // Gives an empty string when no panel is up, so tests can compare names without a null check.
  std::string top() const {
    const PanelMover* panel = menu->topPanel();
    return panel ? panel->gameObject()->name() : "";
  }

  // Looks through inactive children too, so hidden elements can be found and tested for being
  // hidden; the first match wins. A missing name fails the test but still returns the panel's
  // object, which spares callers a null. The panel itself must exist under the root.
  GameObject* element(std::string_view panel, std::string_view name) const {
    GameObject* panelObject = root->transform()->find(panel)->gameObject();
    for (Transform* child : panelObject->getComponentsInChildren<Transform>(true)) {
      if (child->gameObject()->name() == name) return child->gameObject();
    }
    ADD_FAILURE() << "no " << name << " in " << panel;
    return panelObject;
  }
  // Emits the click directly, without pointer input, so it also works on a button that is hidden
  // or covered. Use shows() to check that a player could see it. The steps afterwards give panels
  // time to move.
  void press(std::string_view panel, std::string_view name) {
    element(panel, name)->getComponent<Button>()->onClick().emit();
    game.step(30);
  }
  // False as well when the element is switched on but one of its parents is off.
  bool shows(std::string_view panel, std::string_view name) const { return element(panel, name)->activeInHierarchy(); }

  void capture(const char* name) {
    game.step(30);
    // Just this save can fail the test. The extra copy for CAROM_KEEP_SCREENSHOTS is a convenience
    // and its result is ignored.
    EXPECT_TRUE(render->saveCapture(game.dataFolder() / name));
    if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS"))
      render->saveCapture(std::filesystem::path(keep) / name);
  }

  // The stage chests draw from their loot tables on one seeded sequence.
  testing::SeedGuard seed{20261228u};
  RenderSystem* render = nullptr;
  RecordedReveal reveal;
  // Declared after `reveal`, so it is destroyed before the object it was installed with.
  SlotHandle revealSlot;
  GameObject* playfield = nullptr;
  PlaytimeOverseer* overseer = nullptr;
  GameObject* root = nullptr;
  MenuController* menu = nullptr;
  CloseButton* close = nullptr;
};

}  // namespace carom
