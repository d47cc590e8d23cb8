/*
 * Drives the level info panel and the doc block panel by pressing their buttons and typing into
 * their fields, then checks the level they edit. The builder, both panels and the test share one
 * level object, so an edit made in a panel can be read straight from it. The fixture also counts
 * the builder's level-changed notifications, which tells edits that need the rows redrawn from
 * those that only need saving.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "editor/build/BuildTemplates.h"
#include "editor/build/LevelEditorBuildPanel.h"
#include "editor/details/DetailTemplates.h"
#include "editor/details/LevelEditorRowDetailItem.h"
#include "editor/info/InfoTemplates.h"
#include "editor/info/LevelEditorBlockTypeSelector.h"
#include "editor/info/LevelEditorInfoPanel.h"
#include "editor/info/LevelEditorSpecialInfoPanel.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/Text.h"
#include "platform/core/Objects.h"
#include "playfield/docblock/DocBlockMeta.h"
#include "tests/editor/EditorFixture.h"
#include "ui/panels/PanelMessages.h"

namespace carom {
namespace {

// The level info panels over a level of the fixture's five-row set, held by a level builder.
class LevelInfoPanels : public testing::EditorTest {
 protected:
  LevelInfoPanels() {
    // The templates have to be registered before the panels can be made by name further down.
    DetailTemplates::registerAll();
    BuildTemplates::registerAll();
    InfoTemplates::registerAll();
    level = std::make_shared<LevelMeta>();
    level->levelID = level->itemID = "7";
    level->levelNumber = 7;
    level->levelSets = {"five"};
    level->setRowsToStar(3, 5);
    for (int star = 1; star <= 3; ++star) level->setStarScore(star, 100 * star);
    build = instantiate(LevelEditorBuildPanel::kPanelName)->getComponent<LevelEditorBuildPanel>();
    info = instantiate(LevelEditorInfoPanel::kPanelName)->getComponent<LevelEditorInfoPanel>();
    // The two panels refer to each other: edits in the info panel reach the builder's save button
    // and redraw, and new default scores set in the builder reach the info panel.
    build->infoPanel = Ref<LevelEditorInfoPanel>(info);
    info->buildPanel = Ref<LevelEditorBuildPanel>(build);
    build->myLevel = level;
    redraws = NotificationServer::instance().subscribe(build->gameObject(), LevelEditorBuildPanel::kLevelDidChange,
                                                       NotificationServer::SimpleAction([this] { ++redrawCount; }));
    // Sent last, because the panel fills its items from the level when it moves in, and the level
    // is reached through the builder.
    info->gameObject()->broadcastMessage(PanelMessages::panelWillMoveIn);
  }

  LevelEditorSpecialInfoPanel* openSpecial() {
    auto* special = instantiate(LevelEditorSpecialInfoPanel::kPanelName)->getComponent<LevelEditorSpecialInfoPanel>();
    // The context goes in before the move-in message, so the panel has its level when it fills its
    // items. The std::any holds the shared pointer itself, so the panel edits this level and not a
    // copy.
    special->gameObject()->broadcastMessage(PanelMessages::setPanelContext, std::any(level));
    special->gameObject()->broadcastMessage(PanelMessages::panelWillMoveIn);
    return special;
  }

  // Follows the order of a real edit: open the editor, type, then confirm. The value editor is
  // used directly after popValueEditor(), which has to provide it.
  static void typeInto(LevelEditorRowDetailItem& item, const char* text) {
    item.popValueEditor();
    item.valueEditor->setText(text);
    item.valueEditorDidComplete();
  }

  std::shared_ptr<LevelMeta> level;
  LevelEditorBuildPanel* build = nullptr;
  LevelEditorInfoPanel* info = nullptr;
  NotificationSubscription redraws;
  int redrawCount = 0;
};

TEST_F(LevelInfoPanels, ShowsTheLevelsNumbersAndRedrawsTheBuilderOnlyForRowValues) {
  ASSERT_EQ(info->detailItems.size(), 8u);
  // Item 2 shows the rows for the third star and items 3 to 5 the scores for stars one to three,
  // set to 100, 200 and 300 by the fixture.
  EXPECT_FLOAT_EQ(info->detailItems[2]->currentValue, 5.0f);
  EXPECT_FLOAT_EQ(info->detailItems[4]->currentValue, 200.0f);
  EXPECT_EQ(info->detailItems[3]->valueLabel->text, "100");

  info->detailItems[3]->incrementWasPressed();
  EXPECT_EQ(level->scoreNeededForStar(1), 101);
  // A score does not change the rows on show, so the builder is not redrawn, but the level now has
  // something to save.
  EXPECT_EQ(redrawCount, 0);
  EXPECT_TRUE(build->saveButton->activeSelf());

  info->detailItems[0]->incrementWasPressed();
  EXPECT_EQ(level->startRowAdvance, 1);
  EXPECT_EQ(redrawCount, 1);
  // A typed fraction is no integer: the item reads 0.
  typeInto(*info->detailItems[2], "12.9");
  EXPECT_EQ(level->rowsToStar(3), 0);
}

TEST_F(LevelInfoPanels, TheObjectiveCyclesThroughAllSixAndPaintingCountsSixteen) {
  const std::string first = info->objectiveLabel->text;
  EXPECT_EQ(first, "CLEAR ALL");
  bool sawPainting = false;
  // Six presses visit each objective once and return to the first, which the label check after the
  // loop confirms.
  for (int press = 0; press < 6; ++press) {
    info->objectiveButtonWasPressed();
    if (level->objectiveMode == LevelObjectiveMode::painting) {
      // The painting checks sit inside a condition, so without this flag the test would pass even
      // if that objective never came up.
      sawPainting = true;
      EXPECT_EQ(info->objectiveLabel->text, "PAINTING");
      EXPECT_EQ(level->objectiveCount, LevelEditorInfoPanel::kPaintingObjectiveCount);
      EXPECT_FLOAT_EQ(info->detailItems[7]->currentValue, 16.0f);
    }
  }
  EXPECT_TRUE(sawPainting);
  EXPECT_EQ(info->objectiveLabel->text, first);
  // A number with no objective gives an error text instead of a label.
  EXPECT_EQ(LevelEditorInfoPanel::objectiveLabelText(9), "ERROR! TYPE NOT FOUND");
}

TEST_F(LevelInfoPanels, TheDocBlockPanelWritesItsSettingsIntoTheLevel) {
  LevelEditorSpecialInfoPanel* special = openSpecial();
  ASSERT_EQ(special->detailItems.size(), 15u);
  // No turns before a visit: disabled, whatever the weightings.
  EXPECT_EQ(special->headerElement->text, "DOC BLOCK LEVEL #7. (DISABLED)");
  EXPECT_EQ(special->healingInfoHeader->text, "HEALING EFFECT (DISABLED)");

  // Items 0 and 1 are the lowest and highest number of turns between visits. Setting them switches
  // on the healing effect as well, while the effect that adds blocks stays off.
  typeInto(*special->detailItems[0], "2");
  typeInto(*special->detailItems[1], "4");
  EXPECT_EQ(special->headerElement->text, "DOC BLOCK LEVEL #7. (ENABLED)");
  EXPECT_EQ(special->healingInfoHeader->text, "HEALING EFFECT (ENABLED)");
  EXPECT_EQ(special->addBlocksInfoHeader->text, "ADD BLOCKS EFFECT (DISABLED)");

  // Whole settings drop a typed fraction; the percentages keep it.
  typeInto(*special->detailItems[2], "12.9");
  typeInto(*special->detailItems[5], "0.75");
  special->transformationBlocks[0]->SetSelectedBlockType(BlockType::square);
  // A slot set to none is skipped when the list is saved, so the result below has two types and no
  // gap.
  special->transformationBlocks[1]->SetSelectedBlockType(BlockType::none);
  special->transformationBlocks[2]->SetSelectedBlockType(BlockType::jelly);
  special->dropdownDidChange();

  // Read back from the level, not from the panel, so the test covers what was really stored.
  const DocBlockMeta saved = DocBlockMeta::forLevel(*level);
  EXPECT_EQ(saved.minTurnsBetweenVisits, 2);
  EXPECT_EQ(saved.maxTurnsBetweenVisits, 4);
  // The typed "12.9" ends up as 0, not as 12.
  EXPECT_EQ(saved.healingEffectWeighting, 0);
  EXPECT_FLOAT_EQ(saved.countPercentMin, 0.75f);
  EXPECT_EQ(saved.blocksToChangeTo, (std::vector<BlockType>{BlockType::square, BlockType::jelly}));
}

TEST_F(LevelInfoPanels, DefaultStarScoresAreMultiplesOfTheEstimate) {
  // The estimate that the default scores are built on comes from this refresh, so it has to run
  // first.
  build->refreshLevelDisplay();
  build->setDefaultScoresWasPressed();
  // Squares and an angle only: every build of the set scores the same.
  const int estimate = build->scoreAverage;
  ASSERT_GT(estimate, 0);
  // With no spread between builds, the lowest and the average score are the same number.
  EXPECT_EQ(build->scoreHighestMin, estimate);
  const int factors[] = {1, 5, 15, 25, 50};
  // An estimate of 40, for example, would give 40, 200, 600, 1000 and 2000. Stars four and five
  // are written too, although the fixture set only the first three.
  for (int star = 1; star <= 5; ++star) EXPECT_EQ(level->scoreNeededForStar(star), factors[star - 1] * estimate);
  // The info panel shows the new scores at once.
  EXPECT_FLOAT_EQ(info->detailItems[5]->currentValue, static_cast<float>(15 * estimate));
}

}  // namespace
}  // namespace carom
