/*
 * Checks the panel that edits one row of the working set, along with its parts: weight ticks,
 * value items, the kind picker, the details of a procedural cell, row previews and advance marks.
 * The panels are driven by broadcast messages: setPanelContext says what to edit, panelWillMoveIn
 * fills the grids, and panelWillMoveOut writes the weights back. Until then edits live in the
 * panel, so tests look for them in the tables after closing. Opening an empty slot brings in the
 * template row, whose tables supply most of the starting numbers.
 */
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "editor/cells/LevelEditorBlockPlace.h"
#include "editor/details/DetailTemplates.h"
#include "editor/details/EditorNumbers.h"
#include "editor/details/LevelEditorBlockCount.h"
#include "editor/details/LevelEditorBlockDetails.h"
#include "editor/details/LevelEditorBlockTickMark.h"
#include "editor/details/LevelEditorRowAdvanceIndicators.h"
#include "editor/details/LevelEditorRowDetailDragControl.h"
#include "editor/details/LevelEditorRowDetailItem.h"
#include "editor/details/LevelEditorRowDetails.h"
#include "editor/details/LevelEditorRowPreview.h"
#include "editor/details/LevelRowDetailBlockSelector.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/Text.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "tests/editor/EditorFixture.h"
#include "ui/panels/PanelMessages.h"

namespace carom {
namespace {

// Counts the change reports of the value items below it.
class ChangeCounter : public Component {
 public:
  int changes = 0;

 protected:
  // The handler is added on waking, so it is in place before an item below this object can report
  // a change.
  void awake() override {
    addMessageHandler(LevelEditorRowDetailItem::kDidChange, [this](const std::any&) { ++changes; });
  }
};

// The detail templates must be registered before a test instantiates one by name; the cell
// templates come from the base fixture.
class RowDetails : public testing::EditorTest {
 protected:
  RowDetails() { DetailTemplates::registerAll(); }

  // The panel is made on first use and kept for later slots. The context has to arrive before the
  // move-in message, which loads the slot it names. std::any is read back by exact type, so the
  // slot is passed as std::int32_t.
  LevelEditorRowDetails* openRow(std::int32_t slot) {
    if (panel == nullptr) {
      GameObject* made = instantiate(LevelEditorRowDetails::kPanelName);
      panel = made->getComponent<LevelEditorRowDetails>();
    }
    panel->gameObject()->broadcastMessage(PanelMessages::setPanelContext, std::any(slot));
    panel->gameObject()->broadcastMessage(PanelMessages::panelWillMoveIn);
    return panel;
  }
  // Needs an earlier openRow, since the panel is used without a check.
  void closeRow() { panel->gameObject()->broadcastMessage(PanelMessages::panelWillMoveOut); }

  // Gives the first cell showing the kind, or null; empty references in the grid are skipped.
  static LevelEditorBlockPlace* cellFor(const std::vector<Ref<LevelEditorBlockPlace>>& grid, BlockType kind) {
    for (const auto& cell : grid) {
      if (cell && cell->blockType() == kind) return cell.get();
    }
    return nullptr;
  }
  static LevelEditorBlockTickMark* tickFor(const std::vector<Ref<LevelEditorBlockPlace>>& grid, BlockType kind) {
    return LevelEditorRowDetails::tickOf(cellFor(grid, kind));
  }

  LevelEditorRowDetails* panel = nullptr;
};

TEST_F(RowDetails, AWeightDragsInStepsOfFiveCarryingTheRestAndTogglesOnAPress) {
  // weight is the value while the pointer is still down and released the value after it goes up.
  // They differ only when no step was taken. A step uses 5 units of movement and changes the
  // weight by 5: 6 and 6 give a step with 1 left, then 7, a second step with 2 left.
  struct Case {
    std::int32_t start;
    std::vector<float> movements;
    std::int32_t weight;
    std::int32_t released;
  };
  const Case cases[] = {
      {0, {6, 6}, 10, 10},      // two steps, 2 units carried over
      {0, {12}, 5, 5},          // one step per movement, 7 carried over
      {0, {12, 0.5f}, 10, 10},  // the carried units make the next step
      {20, {-6, -6}, 10, 10},   // the same downwards
      {30, {4, -4}, 30, 0},     // no step taken: the release is a press
  };
  for (const Case& c : cases) {
    GameObject* object = GameObject::create("Tick");
    auto* tick = object->addComponent<LevelEditorBlockTickMark>();
    tick->setWeight(c.start, false);
    PointerEventData down;
    // Down and up must enclose the movements, because the release toggles the weight only if no
    // step was taken since the press.
    tick->onPointerDown(down);
    for (float movement : c.movements) tick->dragBy(movement);
    EXPECT_EQ(tick->weightValue, c.weight) << c.start << " moved " << c.movements.size() << " times";
    tick->onPointerUp(down);
    EXPECT_EQ(tick->weightValue, c.released);
  }
  GameObject* object = GameObject::create("Tick");
  auto* tick = object->addComponent<LevelEditorBlockTickMark>();
  object->addComponent<Text>();
  tick->weightLabel = Ref<Text>(object->getComponent<Text>());
  PointerEventData press;
  tick->onPointerDown(press);
  tick->onPointerUp(press);
  // No weight was set beforehand, so the press counts as switching on and gives the full 100.
  EXPECT_EQ(tick->weightValue, 100);
  EXPECT_EQ(object->getComponent<Text>()->text, "- 100 +");
  tick->toggle();
  EXPECT_EQ(tick->weightValue, 0);
  // Toggling to 0 leaves the tick visible so that it can be raised again; only setWeight with true
  // as its second argument hides it at 0.
  EXPECT_TRUE(object->activeSelf());
  tick->setWeight(0, true);
  EXPECT_FALSE(object->activeSelf());
}

TEST_F(RowDetails, AValueItemReadsTypedTextAndReportsOnlyRealChanges) {
  // value is what the item must hold after the text is entered, and reported says whether the
  // parent hears of it once or not at all. Unreadable text counts as 0, so it is reported as a
  // change from 3.
  struct Case {
    bool onlyInts;
    float current;
    const char* typed;
    float value;
    bool reported;
  };
  const Case cases[] = {
      {true, 3, "abc", 0, true},        // not a number
      {true, 3, "2.7", 0, true},        // an integer item takes no fraction
      {false, 3, "12.9", 12.9f, true},  // a decimal item keeps it
      {true, 5, "5", 5, false},         // unchanged
      {true, 5, "-12", -12, true},      // no bound
  };
  for (const Case& c : cases) {
    GameObject* holder = GameObject::create("Holder");
    auto* counter = holder->addComponent<ChangeCounter>();
    GameObject* made = instantiate(DetailTemplates::kValueItem, holder->transform());
    auto* item = made->getComponent<LevelEditorRowDetailItem>();
    item->setOnlyIntegers(c.onlyInts);
    // The first number is the default, the second the current value and the last the increment.
    item->reset(1, c.current, "T", "D", 1);
    item->popValueEditor();
    ASSERT_TRUE(item->valueEditor->gameObject()->activeSelf());
    item->valueEditor->setText(c.typed);
    // Completing reads the field, stores the value and closes the editor, whatever was typed.
    item->valueEditorDidComplete();
    EXPECT_FLOAT_EQ(item->currentValue, c.value) << c.typed;
    EXPECT_EQ(counter->changes, c.reported ? 1 : 0) << c.typed;
    EXPECT_FALSE(item->valueEditor->gameObject()->activeSelf());
  }
}

TEST_F(RowDetails, AValueItemStepsDragsAndShowsItsPattern) {
  GameObject* made = instantiate(DetailTemplates::kValueItem);
  auto* item = made->getComponent<LevelEditorRowDetailItem>();
  item->setOnlyIntegers(false);
  item->reset(0.5f, 1200, "T", "D", 0.1f);
  // The decimal pattern groups thousands and writes three decimals.
  EXPECT_EQ(item->valueLabel->text, "1,200.000");
  auto* drag = made->getComponentInChildren<LevelEditorRowDetailDragControl>();
  ASSERT_NE(drag, nullptr);
  // Two steps of five increments: one movement of 6 and the 1 carried with the next 6.
  drag->dragBy(6);
  drag->dragBy(6);
  // Five increments of 0.1 make 0.5 a step, so two steps take 1200 to 1201. The comparison allows
  // a small error because 0.1 has no exact binary form.
  EXPECT_NEAR(item->currentValue, 1201.0f, 1e-3f);
  // Goes back to the 0.5 given to reset, not to the 1200 the item started with.
  item->defaultWasPressed();
  EXPECT_EQ(item->valueLabel->text, "0.500");
  item->setOnlyIntegers(true);
  item->setCurrent(1234567);
  EXPECT_EQ(item->valueLabel->text, "1,234,567");
  EXPECT_EQ(EditorNumbers::format(-0.25, EditorNumbers::kDecimalPattern), "-0.250");
}

TEST_F(RowDetails, AnEmptySlotGetsTheTemplateRowWhichStaysAfterClosing) {
  ASSERT_EQ(editor->rowAtIndex(2), nullptr);
  openRow(2);
  // Nothing was edited, yet the row brought in by opening stays. Only a hand-placed row without
  // blocks is taken out on closing.
  closeRow();
  const auto row = editor->rowAtIndex(2);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->isSpecificRow());
  // The template's tables: two blocks, any column, squares.
  EXPECT_EQ(editor->countAtIndex(2)->weightForCount(2), 100);
  EXPECT_EQ(editor->blocksAtIndex(2)->weightForType(BlockType::square), 10);
  // Only the button for the other kind of row is offered: here the change to hand-placed, and for
  // a hand-placed row the change to procedural.
  EXPECT_TRUE(panel->specificButton->activeSelf());
  EXPECT_FALSE(panel->proceduralButton->activeSelf());
}

TEST_F(RowDetails, AHandPlacedRowWithNoBlocksLeavesItsSlotWhenClosed) {
  // Converting an empty slot gives a hand-placed row whose cell table is empty, the state that
  // closing clears away.
  editor->convertRowToSpecific(3);
  ASSERT_NE(editor->rowAtIndex(3), nullptr);
  openRow(3);
  // A hand-placed row draws nothing by weight, so the weight grids are hidden.
  EXPECT_FALSE(panel->weightGrids->activeSelf());
  EXPECT_TRUE(panel->proceduralButton->activeSelf());
  closeRow();
  EXPECT_EQ(editor->rowAtIndex(3), nullptr);
}

TEST_F(RowDetails, KindsOfNoWeightHideHereButShowInTheCellDetails) {
  openRow(1);
  ASSERT_NE(cellFor(panel->regularBlocks, BlockType::square), nullptr);
  EXPECT_TRUE(cellFor(panel->regularBlocks, BlockType::square)->gameObject()->activeSelf());
  // The template's block set weighs only squares. The jelly cell is still in the grid, hidden, and
  // can be shown once it gains a weight.
  EXPECT_FALSE(cellFor(panel->regularBlocks, BlockType::jelly)->gameObject()->activeSelf());

  GameObject* made = instantiate(LevelEditorBlockDetails::kPanelName);
  auto* details = made->getComponent<LevelEditorBlockDetails>();
  LevelEditorBlockPlace* place = cell();
  // The cell must be procedural before the panel opens, because the panel edits the cell's own
  // block set. Its context is the cell, where the row panel takes a slot number.
  place->setProcedural(true);
  made->broadcastMessage(PanelMessages::setPanelContext, std::any(Ref<LevelEditorBlockPlace>(place)));
  made->broadcastMessage(PanelMessages::panelWillMoveIn);
  LevelEditorBlockTickMark* jelly = tickFor(details->regularBlocks, BlockType::jelly);
  ASSERT_NE(jelly, nullptr);
  EXPECT_TRUE(jelly->gameObject()->activeSelf());
  EXPECT_EQ(jelly->weightValue, 0);
  // Its weights go into the cell's own set when it closes.
  jelly->adjustWeightWasPressed(30);
  made->broadcastMessage(PanelMessages::panelWillMoveOut);
  EXPECT_EQ(place->proceduralBlockSet->weightForType(BlockType::jelly), 30);
}

TEST_F(RowDetails, ThePickerAddsANewKindAndLeavesAWeightedOneAlone) {
  openRow(1);
  panel->addBlockForSetWasPressed();
  LevelRowDetailBlockSelector* picker = panel->blockSelector.get();
  ASSERT_TRUE(picker->gameObject()->activeSelf());
  // Children without a cell component are passed over. The cast on the final null gives both
  // returns the same type, which the lambda needs to deduce its result.
  const auto pick = [picker](BlockType kind) {
    for (Transform* child : picker->grid->children()) {
      auto* cell = child->gameObject()->getComponent<LevelEditorBlockPlace>();
      if (cell && cell->blockType() == kind) return cell;
    }
    return static_cast<LevelEditorBlockPlace*>(nullptr);
  };
  picker->blockPressed(pick(BlockType::square));
  EXPECT_FALSE(picker->gameObject()->activeSelf());
  // Squares already weigh 10 from the template, so picking them changes nothing; a new kind would
  // get 100.
  EXPECT_EQ(tickFor(panel->regularBlocks, BlockType::square)->weightValue, 10);
  // Each pick closes the picker, so it has to be opened again.
  panel->addBlockForSetWasPressed();
  picker->blockPressed(pick(BlockType::jelly));
  EXPECT_EQ(tickFor(panel->regularBlocks, BlockType::jelly)->weightValue, 100);
  EXPECT_TRUE(cellFor(panel->regularBlocks, BlockType::jelly)->gameObject()->activeSelf());
}

TEST_F(RowDetails, ClosingWritesEveryGridAndTheValuesIntoTheSlotsTables) {
  openRow(1);
  // The slot starts without a secondary set, so the one found after closing was made by the panel.
  ASSERT_EQ(editor->secondaryBlocksAtIndex(1), nullptr);
  // The count grid starts at one block, so index 2 stands for a count of three. The position grid
  // starts at column -3, so index 0 is the left edge.
  LevelEditorRowDetails::tickOf(panel->countBlocks[2].get())->adjustWeightWasPressed(10);
  LevelEditorRowDetails::tickOf(panel->positionBlocks[0].get())->setWeight(-15, false);
  tickFor(panel->regularBlocks, BlockType::square)->setWeight(40, true);
  // The loot grid feeds the secondary set, while the regular grid feeds the main one.
  tickFor(panel->lootBlocks, BlockType::jelly)->setWeight(50, true);
  panel->dropTypeButtonWasPressed();
  EXPECT_EQ(panel->dropTypeLabel->text, "DROPTYPE: SHUFFLEBAG");
  panel->detailItems[2]->incrementWasPressed();
  closeRow();

  EXPECT_EQ(editor->countAtIndex(1)->weightForCount(3), 10);
  // Weights below 0 go into the tables as 0.
  EXPECT_EQ(editor->positionsAtIndex(1)->weightForPosition(-3), 0);
  EXPECT_EQ(editor->blocksAtIndex(1)->weightForType(BlockType::square), 40);
  // The drop type chosen in the panel is stored on the main block set.
  EXPECT_TRUE(editor->blocksAtIndex(1)->useShuffleBag);
  const auto secondary = editor->secondaryBlocksAtIndex(1);
  ASSERT_NE(secondary, nullptr);
  // The new set takes its id from slot 1, in the same way as the other working tables.
  EXPECT_EQ(secondary->itemID, "w_sec01");
  EXPECT_EQ(secondary->weightForType(BlockType::jelly), 50);
  EXPECT_FLOAT_EQ(editor->rowAtIndex(1)->blobSpacing, 1.0f);
}

TEST_F(RowDetails, ARowPreviewShowsTheBuiltRowAndItsScoreRange) {
  GameObject* strip = GameObject::create("Preview");
  auto* preview = strip->addComponent<LevelEditorRowPreview>();
  // With the pool off, the strip makes its cells from cellTemplate.
  preview->pullFromPreviewPool = false;
  preview->cellTemplate = LevelEditorCellTemplates::kCell;
  GameObject* marker = GameObject::create("Selected", strip->transform());
  preview->selectionMarker = Ref<GameObject>(marker);
  GameObject* number = GameObject::create("Number", strip->transform());
  preview->rowNumberLabel = Ref<Text>(number->addComponent<Text>());
  preview->scoreLabel = Ref<Text>(strip->addComponent<Text>());

  // The hand-placed first row of the five-row set: a square at the left edge.
  preview->reset(board->rowForLevel("five", 0), 1, -1);
  EXPECT_TRUE(marker->activeSelf());
  // The number label stays hidden until setRowNumber supplies a number.
  EXPECT_FALSE(number->activeSelf());
  preview->setRowNumber(4);
  EXPECT_TRUE(number->activeSelf());
  preview->updateDisplay();
  ASSERT_EQ(preview->cells.size(), 7u);
  // Cell 0 is column -3, the only one filled in this row.
  EXPECT_EQ(preview->cells[0]->blockType(), BlockType::square);
  EXPECT_EQ(preview->cells[1]->blockType(), BlockType::none);
  // A hand-placed row builds the same every time: lowest, this build and highest agree.
  const std::string score = preview->scoreLabel->text;
  const std::string one = score.substr(0, score.find('/'));
  // The label joins three scores with slashes, so the text must be its first number three times
  // over, as in "50/50/50".
  EXPECT_EQ(score, one + "/" + one + "/" + one);
  // Rules out a row that scores nothing, which would pass the comparison above as "0/0/0".
  EXPECT_GT(std::stoi(one), 0);
  preview->setSelected(0);
  EXPECT_FALSE(marker->activeSelf());
}

TEST_F(RowDetails, AdvanceMarksComeBackFromTheirPool) {
  // An empty template is enough, since only the number of marks is checked.
  Templates::add("Mark", [](GameObject&) {});
  GameObject* holder = GameObject::create("Marks");
  auto* marks = holder->addComponent<LevelEditorRowAdvanceIndicators>();
  marks->indicatorTemplate = "Mark";
  marks->showAdvance(3, 10);
  EXPECT_EQ(holder->transform()->childCount(), 3u);
  marks->reset();
  // Pooled marks remain children of the holder. The next call takes two of the three back and
  // leaves one waiting; making new ones would raise the child count to five.
  EXPECT_EQ(marks->pool.size(), 3u);
  marks->showAdvance(2, 10);
  EXPECT_EQ(holder->transform()->childCount(), 3u);
  EXPECT_EQ(marks->shown.size(), 2u);
}

}  // namespace
}  // namespace carom
