/*
 * Follows palette swaps from their definition lines to the things they change on screen. The lines
 * are run into the catalogue, which compares each swap's window with the fake clock, and the
 * components look up the active palette when their object is enabled. A test therefore defines its
 * swaps and sets the clock first, then switches the object on. Forcing and clearing palettes also
 * depend on a static development flag.
 */
#include <gtest/gtest.h>

#include "foundation/clock/CalendarDates.h"
#include "levels/palette/ObjectActivationPaletteSwap.h"
#include "levels/palette/PaletteSwapTestPanel.h"
#include "platform/canvas/Text.h"
#include "platform/core/Templates.h"
#include "ui/panels/PanelMessages.h"
#include "levels/palette/SVGImagePaletteSwap.h"
#include "platform/canvas/Image.h"
#include "platform/vector/SvgDocument.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/levels/LevelTestScene.h"

namespace carom {
namespace {

// Takes 24-hour times, unlike the AM/PM form used in the definition lines.
DateTime utc(const char* text) { return CalendarDates::parseExact(text, "yyyy-MM-dd HH:mm:ss").value(); }

class TimedPaletteSwapTest : public LevelTestScene {
 protected:
  void TearDown() override {
    // The flag and the templates are static and would carry over into the next test.
    TimedPaletteSwaps::developmentBuild = false;
    Templates::clear();
    LevelTestScene::TearDown();
  }
  // Tests assign to utc to move time without waiting.
  FakeTrustedTime clock;
};

TEST_F(TimedPaletteSwapTest, LineReadsTwelveHourDatesAndKeepsOnlyReleaseVisibleSwaps) {
  LevelController* catalogue = bootCatalogue();
  // The last column decides what is kept. "devonly" has a no there and is dropped in spite of the
  // yes before it, while "broken" is kept even though its start date can't be read.
  run("defineTimedPaletteSwap\tWinterSkin\tWinter\t2024-12-01 12:30:00 AM\t2024-12-31 11:59:59 PM\tyes\tyes\n"
      "defineTimedPaletteSwap\tdevonly\tdevpalette\t2024-01-01 12:00:00 AM\t2030-01-01 12:00:00 AM\tyes\tno\n"
      "defineTimedPaletteSwap\tbroken\twinter\tnot a date\t2030-01-01 12:00:00 AM\tno\tyes\n");
  const auto& kept = catalogue->paletteSwaps().swaps();
  ASSERT_EQ(kept.size(), 2u);
  // Ids are stored in lower case, whatever the line used.
  EXPECT_EQ(kept[0].itemId, "winterskin");
  EXPECT_EQ(kept[0].paletteId, "winter");
  // 12:30 AM is half past midnight, so the hour becomes 00 and not 12.
  EXPECT_EQ(kept[0].startDateUTC, utc("2024-12-01 00:30:00"));
  EXPECT_EQ(kept[0].endDateUTC, utc("2024-12-31 23:59:59"));
  EXPECT_EQ(kept[1].startDateUTC, kMinDateTime);  // a date that does not read is the earliest one
  // Two kept swaps name winter, and it is listed once.
  EXPECT_EQ(catalogue->allPaletteIds(), std::vector<std::string>{"winter"});

  clock.utc = utc("2024-12-10 08:00:00");
  EXPECT_TRUE(catalogue->isPaletteSwapActive("WINTER"));
  EXPECT_FALSE(catalogue->isPaletteSwapActive("devpalette"));
}

TEST_F(TimedPaletteSwapTest, WindowIsStrictAtBothEnds) {
  TimedPaletteSwapMeta swap;
  swap.paletteId = "halloween";
  swap.startDateUTC = utc("2024-10-01 00:00:00");
  swap.endDateUTC = utc("2024-11-01 00:00:00");
  EXPECT_FALSE(swap.isValid("halloween", swap.startDateUTC));
  // One second past the start is inside, while both end instants are outside. Two windows that
  // meet at an instant are therefore never active together, and at that instant neither is.
  EXPECT_TRUE(swap.isValid("Halloween", swap.startDateUTC + std::chrono::seconds(1)));
  EXPECT_FALSE(swap.isValid("halloween", swap.endDateUTC));
  EXPECT_FALSE(swap.isValid("easter", utc("2024-10-15 00:00:00")));
}

TEST_F(TimedPaletteSwapTest, ForcingAndClearingActOnlyInDevelopmentBuilds) {
  LevelController* catalogue = bootCatalogue();
  // Winter's window closed in 2020 and summer's runs to 2040, so without a force only summer is
  // active.
  run("defineTimedPaletteSwap\ta\twinter\t2020-01-01 12:00:00 AM\t2020-02-01 12:00:00 AM\tyes\tyes\n"
      "defineTimedPaletteSwap\tb\tsummer\t2020-01-01 12:00:00 AM\t2040-02-01 12:00:00 AM\tyes\tyes\n");
  catalogue->forcePalettesActive("winter");
  EXPECT_FALSE(catalogue->isPaletteSwapActive("winter"));  // a release build ignores the force
  // Ignored as well, which is why summer stays active.
  catalogue->clearActivePalettes();
  EXPECT_TRUE(catalogue->isPaletteSwapActive("summer"));

  TimedPaletteSwaps::developmentBuild = true;
  // A force replaces what the dates say: winter comes on outside its window, and summer goes off
  // inside its own.
  catalogue->forcePalettesActive("WINTER");
  EXPECT_TRUE(catalogue->isPaletteSwapActive("winter"));
  EXPECT_FALSE(catalogue->isPaletteSwapActive("summer"));
  clock.utc += std::chrono::minutes(10);
  EXPECT_FALSE(catalogue->isPaletteSwapActive("winter"));  // the forced window has ended
  // Puts the clock five minutes after the force, before the moment at which winter was seen to
  // have ended, and tries the clear there.
  clock.utc -= std::chrono::minutes(5);
  catalogue->clearActivePalettes();
  EXPECT_FALSE(catalogue->isPaletteSwapActive("winter"));
}

const char* kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)";

TEST_F(TimedPaletteSwapTest, ComponentsFollowTheActivePaletteWhenEnabled) {
  bootCatalogue();
  // The fake clock starts inside this window, so winter is active without setting it.
  run("defineTimedPaletteSwap\ta\twinter\t2024-01-01 12:00:00 AM\t2025-01-01 12:00:00 AM\tyes\tyes\n");
  const auto normal = SvgDocument::fromText("tree", kSquare);
  const auto snowy = SvgDocument::fromText("tree_snow", kSquare);

  GameObject* holder = GameObject::create("Tree");
  // Kept inactive while the components are added and filled in, since they act when enabled and
  // would otherwise find empty lists.
  holder->setActive(false);
  Image* image = holder->addComponent<Image>();
  image->sprite = Sprite::fromVector(normal.get());
  auto* swap = holder->addComponent<SVGImagePaletteSwap>();
  // Only raw pointers are handed over here, so normal and snowy must live until the end of the
  // test.
  swap->paletteSwaps = {{"summer", nullptr}, {"winter", snowy.get()}};
  swap->colorSwaps = {{"winter", Rgba::fromHex(0x8080FFFF)}};
  GameObject* hat = GameObject::create("Hat");
  GameObject* scarf = GameObject::create("Scarf");
  auto* props = holder->addComponent<ObjectActivationPaletteSwap>();
  props->paletteSwaps = {{"winter", hat}, {"summer", scarf}};

  holder->setActive(true);
  EXPECT_EQ(image->sprite.vector, snowy.get());
  EXPECT_EQ(image->color, Rgba::fromHex(0x8080FFFF));
  // Objects listed under the active palette are switched on and those under other palettes off.
  EXPECT_TRUE(hat->activeSelf());
  EXPECT_FALSE(scarf->activeSelf());

  // Past the end of the window. The object has to be switched off and on again because the palette
  // is looked up on enabling.
  clock.utc = utc("2026-01-01 00:00:00");
  holder->setActive(false);
  holder->setActive(true);
  EXPECT_EQ(image->sprite.vector, normal.get());  // back to the defaults it found
  EXPECT_EQ(image->color, Rgba::white());
  EXPECT_FALSE(hat->activeSelf());
}

TEST_F(TimedPaletteSwapTest, IncompleteSetupsLogAndChangeNothing) {
  bootCatalogue();
  GameObject* holder = GameObject::create("Sign");
  holder->setActive(false);
  GameObject* shown = GameObject::create("Shown");
  auto* props = holder->addComponent<ObjectActivationPaletteSwap>();
  // No line here defines winter, so it is inactive, and a walk that went on past the null entry
  // would switch Shown off.
  props->paletteSwaps = {{"winter", nullptr}, {"winter", shown}};
  holder->addComponent<SVGImagePaletteSwap>();  // no image on its object
  holder->setActive(true);
  EXPECT_TRUE(shown->activeSelf());  // the walk stopped at the missing object
}

TEST_F(TimedPaletteSwapTest, TestPanelOffersOneButtonPerPaletteOnlyInDevelopmentBuilds) {
  LevelController* catalogue = bootCatalogue();
  // Swaps a and b share winter, so three swaps should give two buttons.
  run("defineTimedPaletteSwap\ta\twinter\t2020-01-01 12:00:00 AM\t2020-02-01 12:00:00 AM\tyes\tyes\n"
      "defineTimedPaletteSwap\tb\twinter\t2020-01-01 12:00:00 AM\t2020-02-01 12:00:00 AM\tyes\tyes\n"
      "defineTimedPaletteSwap\tc\tsummer\t2020-01-01 12:00:00 AM\t2020-02-01 12:00:00 AM\tyes\tyes\n");
  GameObject* panelObject = GameObject::create("PaletteSwapTestPanel");
  panelObject->setActive(false);
  Templates::add("PaletteButton", [](GameObject& root) {
    // The panel needs a button with a text somewhere below it, as it writes the palette name
    // there.
    root.addComponent<Button>();
    GameObject::create("Label", root.transform())->addComponent<Text>();
  });
  Button* templateButton = instantiate("PaletteButton", panelObject->transform())->getComponent<Button>();
  auto* panel = panelObject->addComponent<PaletteSwapTestPanel>();
  // Set while the panel is still inactive, so the template is in place before the panel wakes.
  panel->buttonTemplate = templateButton;
  panelObject->setActive(true);
  const auto buttons = [&] {
    std::vector<Button*> shown;
    for (Button* b : panelObject->getComponentsInChildren<Button>()) shown.push_back(b);
    return shown;
  };

  panelObject->sendMessage(PanelMessages::panelWillMoveIn);
  // The template is itself a child of the panel, so an empty list shows that it is left out as
  // well.
  EXPECT_TRUE(buttons().empty());  // a release build offers nothing

  TimedPaletteSwaps::developmentBuild = true;
  panelObject->sendMessage(PanelMessages::panelWillMoveIn);
  panelObject->sendMessage(PanelMessages::panelWillMoveIn);  // moving in again rebuilds, not adds
  const auto shown = buttons();
  ASSERT_EQ(shown.size(), 2u);
  // Buttons follow the order in which palettes first appear, which puts summer second.
  EXPECT_EQ(shown[1]->getComponentInChildren<Text>()->text, "Activate palette: summer");
  shown[1]->onClick().emit();
  // Summer's own window ended in 2020, so only the force behind the button can have made it
  // active.
  EXPECT_TRUE(catalogue->isPaletteSwapActive("summer"));
  EXPECT_FALSE(catalogue->isPaletteSwapActive("winter"));
  panel->clearPressed();
  EXPECT_FALSE(catalogue->isPaletteSwapActive("summer"));
}

}  // namespace
}  // namespace carom
