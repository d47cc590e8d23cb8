/*
 * Builds the widgets of the level builder and its loading panel in code, and registers each recipe
 * with Templates under a name. The builder recipe adds a LevelEditorBuildPanel to the root and
 * hands it, with the parent transform, to one helper per region. The helpers place widgets, bind
 * presses to panel methods and store in the panel's Ref fields the widgets it later reads,
 * repaints or hides. A press thus runs into the panel, and the panel answers through those
 * references. The press callbacks hold a plain panel pointer, so a button must not outlive the
 * panel component.
 */
#include "editor/build/BuildTemplates.h"

#include "editor/build/LevelEditorBuildPanel.h"
#include "editor/build/LevelEditorLevelNavigator.h"
#include "editor/build/LevelEditorProblemDisplay.h"
#include "editor/build/LevelEditorTagDisplay.h"
#include "editor/details/LevelEditorRowAdvanceIndicators.h"
#include "editor/panels/EditorDropdown.h"
#include "editor/panels/EditorPanelParts.h"
#include "editor/panels/EditorStyle.h"
#include "editor/snapshots/LevelEditorSnapLevelPreview.h"
#include "editor/snapshots/LevelEditorSnapshotTemplates.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr Rgba kPlate = Rgba::fromHex(0x22355CFF);
// Must stay one shared name: buildSetStack gives it to the row indicators as their template, and
// registerAll files the recipe under it.
constexpr const char* kAdvanceMark = "LevelEditorRowAdvanceMark";

GameObject* objectOf(Button* button) { return button->gameObject(); }

// Lays the arrows around the label in a 380 wide holder. The backdrop spans -95 to 95 and the 90
// wide arrows start at 100 on either side, so they end exactly at the holder's edges of -190 and
// 190. The arrows pass -1 and 1 as the direction.
void buildNavigator(Transform* at, LevelEditorBuildPanel* panel) {
  RectTransform* holder = EditorStyle::placed("LevelNavigator", at, {380, 84}, {-340, 740});
  auto* navigator = holder->gameObject()->addComponent<LevelEditorLevelNavigator>();
  navigator->buildPanel = Ref<LevelEditorBuildPanel>(panel);
  EditorPanelParts::symbol("PreviousLevel", holder->transform(), "<", PanelStyle::kTeal, {90, 84}, {-145, 0},
                           [navigator] { navigator->changeLevelWasPressed(-1); });
  EditorPanelParts::symbol("NextLevel", holder->transform(), ">", PanelStyle::kTeal, {90, 84}, {145, 0},
                           [navigator] { navigator->changeLevelWasPressed(1); });
  Image* backdrop = PanelStyle::art("LevelLabelBackdrop", holder->transform(), "editor_button", {190, 84}, {0, 0});
  navigator->labelBackdrop = Ref<Image>(backdrop);
  Text* label = EditorStyle::label("LevelLabel", backdrop->transform(), {180, 76}, {0, 0}, 44);
  label->color = PanelStyle::kInk;
  label->fontStyle = kFontBold;
  navigator->levelLabel = Ref<Text>(label);
  // The reference back lets handleAltButtons tint the level label when the level has revisions.
  panel->levelNavigator = Ref<LevelEditorLevelNavigator>(navigator);
}

// Fills the left half of the panel. The plate is 540 wide around x -255, so it ends at 15, just
// short of the action column, which starts at 30.
void buildSetStack(Transform* at, LevelEditorBuildPanel* panel) {
  RectTransform* plate = EditorStyle::placed("SetList", at, {540, 930}, {-255, 65});
  plate->gameObject()->addComponent<Image>()->color = kPlate;
  EditorPanelParts::caption("SetListTitle", plate->transform(), "editor_level_sets", {520, 50}, {0, 435}, 34);
  RectTransform* marks = EditorStyle::placed("RowAdvance", plate->transform(), {510, 36}, {0, 395});
  auto* layout = marks->gameObject()->addComponent<HorizontalLayoutGroup>();
  layout->spacing = 4;
  // With size control and expansion off, the layout spaces the marks but leaves their own 32 by 32
  // size alone. Fourteen marks with gaps of 4 take 500 of the 510 available.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  auto* advance = marks->gameObject()->addComponent<LevelEditorRowAdvanceIndicators>();
  advance->indicatorTemplate = kAdvanceMark;
  advance->holder = Ref<Transform>(marks->transform());
  panel->rowAdvance = Ref<LevelEditorRowAdvanceIndicators>(advance);
  GameObject* made = instantiate(LevelEditorSnapshotTemplates::kSetStack, plate->transform());
  // Without the stack template the panel keeps its title and marks, and snapLevelMaker stays
  // empty. The panel tests that reference before using it.
  if (made == nullptr) return;
  made->setName("SetStack");
  // The stack's own size is for a whole column; here it shares the panel with the actions.
  made->transform()->setLocalScale({0.7f, 0.7f, 1.0f});
  if (auto* rect = made->getComponent<RectTransform>()) rect->setAnchoredPosition({0, -45});
  panel->snapLevelMaker = Ref<LevelEditorSnapLevelPreview>(made->getComponent<LevelEditorSnapLevelPreview>());
}

// Returns the button's own background image, not a child's, because updateBoostRecommendation
// shows the state by recolouring that image. The label is set to ink so that it reads on the white
// face.
Image* boostToggle(Transform* at, const char* name, const char* key, float x, std::function<void()> press) {
  Button* button = EditorPanelParts::action(name, at, key, PanelStyle::kWhite, {330, 72}, {x, 575}, std::move(press));
  button->gameObject()->getComponentInChildren<Text>(true)->color = PanelStyle::kInk;
  return button->gameObject()->getComponent<Image>();
}

// Stacks the action column from the top down. The order of the statements is the order of the
// rows, since each call to next takes the following row.
void buildActions(Transform* at, LevelEditorBuildPanel* p) {
  const Vector2 size{480, 70};
  const float x = 270;
  float y = 480;
  // Returns the current height and then steps down 78, which leaves 8 between buttons 70 tall:
  // 480, 402, 324 and so on. The twelfth and last row lands at -378, above the score label at
  // -455.
  const auto next = [&y] {
    const float here = y;
    y -= 78;
    return here;
  };
  EditorPanelParts::action("LevelInfo", at, "editor_level_info", PanelStyle::kGold, size, {x, next()},
                           [p] { p->showLevelInfoButtonWasPressed(); });
  EditorPanelParts::action("DefaultStars", at, "editor_default_stars", PanelStyle::kTeal, size, {x, next()},
                           [p] { p->setDefaultScoresWasPressed(); });
  EditorPanelParts::action("ScoreEstimate", at, "editor_score_estimate", PanelStyle::kTeal, size, {x, next()},
                           [p] { p->minMaxScoreButtonPressed(); });
  // Clears the two displayed score values to -1 through resetBoard; the level and its sets stay as
  // they are.
  EditorPanelParts::action("ResetScore", at, "editor_reset_score", PanelStyle::kTeal, size, {x, next()},
                           [p] { p->resetBoard(); });
  // Taken once and kept, because the button and the input field share this row. A second call to
  // next would put the field one row lower.
  const float renumberAt = next();
  EditorPanelParts::action("Renumber", at, "editor_renumber", PanelStyle::kTeal, size, {x, renumberAt},
                           [p] { p->renumberWasPressed(); });
  // Made after the Renumber button so that it draws over it. The field spans x 30 to 430 and its
  // OK button 432 to 508, so together they cover the 480 wide button.
  InputField* renumber = EditorPanelParts::field("RenumberInput", at, {400, 70}, {x - 40, renumberAt});
  // A child of the field, so showing or hiding the field takes the OK button along.
  EditorPanelParts::symbol("RenumberDone", renumber->transform(), "OK", PanelStyle::kTeal, {76, 64}, {240, 0},
                           [p] { p->renumberEditorDidComplete(); });
  p->renumberInput = Ref<InputField>(renumber);
  EditorPanelParts::action("TrimSets", at, "editor_trim_sets", PanelStyle::kTeal, size, {x, next()},
                           [p] { p->trimSets(); });
  EditorPanelParts::action("EditSets", at, "editor_edit_sets", PanelStyle::kTeal, size, {x, next()},
                           [p] { p->editSetsButtonWasPressed(); });
  EditorPanelParts::action("Export", at, "editor_export", PanelStyle::kGold, size, {x, next()},
                           [p] { p->exportButtonWasPressed(); });
  // Two halves of 236 sit 122 to either side of the column centre, spanning 30 to 266 and 274 to
  // 510. They keep the column's outer edges and leave 8 between them.
  const Vector2 half{236, 70};
  const float bakes = next();
  EditorPanelParts::action("Bake", at, "editor_bake", PanelStyle::kGold, half, {x - 122, bakes},
                           [p] { p->bakeLevelButtonWasPressed(); });
  // Starts the routine that bakes the whole catalogue, one level per frame, unlike its neighbour,
  // which is for the level on show.
  EditorPanelParts::action("BakeAll", at, "editor_bake_all", PanelStyle::kGold, half, {x + 122, bakes},
                           [p] { p->testButtonWasPressed(); });
  EditorPanelParts::action("RemoteConfig", at, "editor_remote_config", PanelStyle::kGold, size, {x, next()},
                           [p] { p->remoteConfigButtonWasPressed(); });
  const float moves = next();
  EditorPanelParts::action("Reorder", at, "editor_reorder_levels", PanelStyle::kGold, half, {x - 122, moves},
                           [p] { p->moverButtonWasPressed(); });
  EditorPanelParts::action("LevelSnapshot", at, "editor_level_snapshot", PanelStyle::kGold, half, {x + 122, moves},
                           [p] { p->levelSnapshotWasPressed(); });
  const float dumps = next();
  // Three catalogue-wide tools share the last row.
  const Vector2 third{156, 60};
  // Thirds of 156 are set 162 apart, which leaves gaps of 6 and again fills the column from 30 to
  // 510. The action call returns its button, so the chain can reach the label and darken it for
  // the cream face.
  EditorPanelParts::action("TagLines", at, "editor_tag_lines", PanelStyle::kCream, third, {x - 162, dumps},
                           [p] { p->saveAllTags(); })
      ->gameObject()
      ->getComponentInChildren<Text>(true)
      ->color = PanelStyle::kInk;
  EditorPanelParts::action("Summaries", at, "editor_summaries", PanelStyle::kCream, third, {x, dumps},
                           [p] { p->summarizeEverything(); })
      ->gameObject()
      ->getComponentInChildren<Text>(true)
      ->color = PanelStyle::kInk;
  EditorPanelParts::action("FixLevelPatch", at, "editor_fix_level_patch", PanelStyle::kCream, third, {x + 162, dumps},
                           [p] { p->fixLevelPatchButtonWasPressed(); })
      ->gameObject()
      ->getComponentInChildren<Text>(true)
      ->color = PanelStyle::kInk;
}

// Builds one problem line as a pattern, which displayProblems clones for each problem found. The
// column it sits in must hold nothing else, since displayProblems destroys the other children on
// every refresh.
void buildProblems(Transform* at, LevelEditorBuildPanel* panel) {
  Transform* list = EditorPanelParts::column("Problems", at, {1000, 150}, {0, -665}, 2);
  RectTransform* line = EditorStyle::placed("ProblemLine", list, {1000, 50}, {0, 0});
  auto* display = line->gameObject()->addComponent<LevelEditorProblemDisplay>();
  Text* problem = EditorStyle::label("Problem", line->transform(), {300, 48}, {-350, 0}, 26);
  problem->color = PanelStyle::kCoral;
  problem->alignment = TextAnchor::MiddleLeft;
  display->error_ = Ref<Text>(problem);
  Text* solution = EditorStyle::label("Solution", line->transform(), {690, 48}, {150, 0}, 22);
  solution->alignment = TextAnchor::MiddleLeft;
  // Solutions vary in length, so the text may shrink from 22 down to 12 to stay within its 690
  // wide box.
  solution->resizeTextForBestFit = true;
  solution->resizeTextMinSize = 12;
  solution->resizeTextMaxSize = 22;
  display->solution = Ref<Text>(solution);
  // The pattern itself stays hidden. Its clones start hidden too, and displayProblems switches
  // them on.
  line->gameObject()->setActive(false);
  panel->firstProblemItem = Ref<LevelEditorProblemDisplay>(display);
}

// Places five slots 215 apart, from -430 to 430, with buttons 200 wide. The buttons that depend on
// whether there are unsaved changes are stored as objects, so showSave can switch them; LoadLevel
// is always offered and needs no reference.
void buildSaveRow(Transform* at, LevelEditorBuildPanel* p) {
  const Vector2 size{200, 84};
  const float y = -810;
  p->saveButton = Ref<GameObject>(objectOf(EditorPanelParts::action(
      "SaveLevel", at, "editor_save", PanelStyle::kCoral, size, {-430, y}, [p] { p->saveButtonWasPressed(); })));
  p->revertButton = Ref<GameObject>(objectOf(EditorPanelParts::action(
      "Revert", at, "editor_revert", PanelStyle::kCoral, size, {-215, y}, [p] { p->revertButtonWasPressed(); })));
  p->saveAsButton = Ref<GameObject>(objectOf(EditorPanelParts::action(
      "SaveAs", at, "editor_save_as", PanelStyle::kTeal, size, {0, y}, [p] { p->SaveLevelAsButtonWasPressed(); })));
  // Shares the slot at 0 with the teal button and does the same on a press. showSave shows the red
  // one while changes are unsaved and the teal one otherwise, so the two don't overlap on screen.
  p->saveAsButtonRed = Ref<GameObject>(objectOf(EditorPanelParts::action(
      "SaveAsRed", at, "editor_save_as", PanelStyle::kCoral, size, {0, y}, [p] { p->SaveLevelAsButtonWasPressed(); })));
  EditorPanelParts::action("LoadLevel", at, "editor_load", PanelStyle::kTeal, size, {215, y},
                           [p] { p->loadLevelButtonWasPressed(); });
  p->playButton = Ref<GameObject>(objectOf(EditorPanelParts::action(
      "PlayLevel", at, "editor_play", PanelStyle::kTeal, size, {430, y}, [p] { p->playButtonWasPressed(); })));
}

// The panel component is added before the helpers run, because they write their references into it
// and capture it in their callbacks.
void buildBuildPanel(GameObject& root) {
  Transform* at = EditorPanelParts::panelRoot(root, "editor_title_build", false);
  auto* panel = root.addComponent<LevelEditorBuildPanel>();
  buildNavigator(at, panel);
  EditorDropdown* maps = EditorDropdown::create("MapDropdown", at, {300, 84}, {30, 740}, {360, 64}, 2);
  panel->eventDropdown = Ref<EditorDropdown>(maps);
  // Made without a text. handleAltButtons writes it, for example CREATE REV: b, and hides the
  // whole button through the label's parent, so the label must stay a direct child of the button.
  Button* createAlt = EditorPanelParts::symbol("CreateRevision", at, "", PanelStyle::kGold, {300, 84}, {360, 740},
                                               [panel] { panel->altAButtonWasPressed(); });
  Text* altLabel = createAlt->gameObject()->getComponentInChildren<Text>(true);
  altLabel->resizeTextForBestFit = true;
  altLabel->resizeTextMaxSize = 32;
  panel->createAltButtonLabel = Ref<Text>(altLabel);
  Text* fileName = EditorStyle::label("LevelFileName", at, {680, 50}, {-160, 655}, 32);
  fileName->color = PanelStyle::kGold;
  panel->levelFilenameLabel = Ref<Text>(fileName);
  panel->promoteAltButton = Ref<GameObject>(
      objectOf(EditorPanelParts::action("PromoteRevision", at, "editor_promote_revision", PanelStyle::kGold, {300, 64},
                                        {360, 655}, [panel] { panel->promoteAltWasPressed(); })));

  // Three toggles 330 wide stand 345 apart, which leaves 15 between them and spans -510 to 510.
  panel->superWumbleReccy = Ref<Image>(boostToggle(at, "SuperWumble", "editor_boost_super_wumble", -345,
                                                   [panel] { panel->toggleSuperWumbleWasPressed(); }));
  panel->canOWumblesReccy = Ref<Image>(boostToggle(at, "CanOfWumbles", "editor_boost_can_of_wumbles", 0,
                                                   [panel] { panel->toggleCanOWumblesWasPressed(); }));
  panel->bounceVisionReccy = Ref<Image>(boostToggle(at, "BounceVision", "editor_boost_bounce_vision", 345,
                                                    [panel] { panel->toggleBounceVisionWasPressed(); }));
  buildSetStack(at, panel);
  buildActions(at, panel);

  Text* score = EditorStyle::label("ScoreLabel", at, {1000, 50}, {0, -455}, 32);
  panel->scoreMinMaxLabel = Ref<Text>(score);
  RectTransform* tagHolder = EditorStyle::placed("Tags", at, {1000, 90}, {0, -530});
  auto* tags = tagHolder->gameObject()->addComponent<LevelEditorTagDisplay>();
  Text* tagText = EditorStyle::label("TagText", tagHolder->transform(), {1000, 90}, {0, 0}, 28);
  // Rich text lets the tag display use markup inside this single label.
  tagText->supportRichText = true;
  tagText->alignment = TextAnchor::UpperLeft;
  tags->tagLabel = Ref<Text>(tagText);
  panel->tags = Ref<LevelEditorTagDisplay>(tags);
  buildProblems(at, panel);
  buildSaveRow(at, panel);
}

void buildLoadingPanel(GameObject& root) {
  // Must come first: the modal flag below is set on a PanelMover that is fetched without a null
  // check, so panelRoot has to have put one on the root.
  Transform* at = EditorPanelParts::panelRoot(root, "editor_title_build", false);
  // Over the builder, which starts the play on the next frame.
  root.getComponent<PanelMover>()->panelIsModal = true;
  EditorPanelParts::caption("LoadingText", at, "editor_loading", {900, 90}, {0, 0}, 60);
}

}  // namespace

// Must run before the panels are shown by name or the row indicators ask for their mark. The two
// panel names are constants of LevelEditorBuildPanel, so the recipe and the code that shows the
// panel use the same key.
void BuildTemplates::registerAll() {
  Templates::add(LevelEditorBuildPanel::kPanelName, buildBuildPanel);
  Templates::add(LevelEditorBuildPanel::kLoadingPanel, buildLoadingPanel);
  Templates::add(kAdvanceMark, [](GameObject& root) {
    root.addComponent<RectTransform>()->sizeDelta = {32, 32};
    root.addComponent<Image>()->sprite = PanelStyle::vectorSprite("editor_row_advance");
  });
}

}  // namespace carom
