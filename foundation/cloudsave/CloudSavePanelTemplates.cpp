/*
 * Builds the two cloud-save panels in code and registers each builder under its panel's name. A
 * builder puts a modal card and the panel component on the root it is given, adds labels and
 * buttons, and connects the buttons to the component's methods. The handlers capture a Ref rather
 * than a raw pointer and do nothing when it yields no component.
 */
#include "foundation/cloudsave/CloudSavePanelTemplates.h"

#include <string>

#include "foundation/cloudsave/CloudSavePanel.h"
#include "foundation/cloudsave/CloudSavePanelItem.h"
#include "foundation/cloudsave/SignIntoGooglePanel.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/render/RenderSystem.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

constexpr Vector2 kSlotSize{400, 560};

// Gives an empty Sprite when there is no current renderer or no drawing of that name, so a panel
// can still be built without its art.
Sprite artSprite(const std::string& artName) {
  RenderSystem* render = RenderSystem::current();
  const SvgDocument* document = render ? render->vectorImages().find(artName) : nullptr;
  return document ? Sprite::fromVector(document) : Sprite{};
}


// Puts the background image, the CloudSavePanelItem and the Button on one object.
// buildSaveGamePanel relies on this: it fetches the Button from the item's own object without
// checking for null.
CloudSavePanelItem* saveSlot(const std::string& name, Transform* parent, Vector2 position) {
  Image* background = PanelStyle::art(name, parent, "ui_save_slot", kSlotSize, position);
  auto* item = background->gameObject()->addComponent<CloudSavePanelItem>();
  item->background = Ref<Image>(background);
  // The sprite the background was created with becomes the unselected look, so it has to be taken
  // before select() replaces it.
  item->notSelected = background->sprite;
  item->selected = artSprite("ui_save_slot_selected");
  Transform* slot = background->transform();
  item->saveTitle =
      Ref<Text>(PanelStyle::label("Title", slot, {360, 110}, {0, 180}, PanelStyle::kBodySize, PanelStyle::kInk));
  item->saveHighScore = Ref<Text>(PanelStyle::label("Highest Level", slot, {360, 160}, {0, 20},
                                                    PanelStyle::kButtonLabelSize - 12, PanelStyle::kInk));
  item->saveTime = Ref<Text>(PanelStyle::label("Last Saved", slot, {360, 160}, {0, -150},
                                               PanelStyle::kButtonLabelSize - 16, PanelStyle::kInk));
  Image* tick = PanelStyle::art("Tick", slot, "ui_tick", {96, 96}, {150, 240});
  // The tick overlaps the slot, so it is kept out of hit testing; otherwise it could catch presses
  // meant for the slot's button.
  tick->raycastTarget = false;
  item->tick = Ref<Image>(tick);
  background->gameObject()->addComponent<Button>();
  return item;
}

void buildSaveGamePanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 900});
  auto* panel = root.addComponent<CloudSavePanel>();
  // Slots are 400 wide, so centres at -215 and 215 leave a gap of 30 between them.
  CloudSavePanelItem* local = saveSlot("Local Save", card->transform(), {-215, 90});
  CloudSavePanelItem* cloud = saveSlot("Cloud Save", card->transform(), {215, 90});
  // panelWillMoveIn fills and preselects the slots through these references, so they must be set
  // before the panel is shown.
  panel->localPanelItem = Ref<CloudSavePanelItem>(local);
  panel->cloudSavePanelItem = Ref<CloudSavePanelItem>(cloud);
  const Ref<CloudSavePanel> choice(panel);
  local->gameObject()->getComponent<Button>()->onClick().connect([choice] {
    if (CloudSavePanel* p = choice.get()) p->selectLocalSave();
  });
  cloud->gameObject()->getComponent<Button>()->onClick().connect([choice] {
    if (CloudSavePanel* p = choice.get()) p->selectCloudSave();
  });
  // Confirm acts on whatever is selected at that moment; the two slot handlers above only change
  // the selection.
  PanelStyle::button("Confirm", card->transform(), "OK", PanelStyle::kTeal, {0, -330})->onClick().connect([choice] {
    if (CloudSavePanel* p = choice.get()) p->confirmButtonWasPressed();
  });
}

void buildSignInNote(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 700});
  auto* note = root.addComponent<SignIntoGooglePanel>();
  Text* message = PanelStyle::label("Message", card->transform(), {PanelStyle::kCardWidth - 120, 320}, {0, 120},
                                    PanelStyle::kBodySize, PanelStyle::kInk);
  // Keyed, so the note follows a change of language after it was first built.
  message->gameObject()->addComponent<LocalizedUIText>()->key = "gpgs_cloud_save_note";
  const Ref<SignIntoGooglePanel> answer(note);
  PanelStyle::button("No", card->transform(), "No", PanelStyle::kCoral, {-200, -200})->onClick().connect([answer] {
    if (SignIntoGooglePanel* p = answer.get()) p->noWasPressed();
  });
  PanelStyle::button("Yes", card->transform(), "Yes", PanelStyle::kTeal, {200, -200})->onClick().connect([answer] {
    if (SignIntoGooglePanel* p = answer.get()) p->yesWasPressed();
  });
}

}  // namespace

// The names come from the panel classes, so they stay equal to those the panels use themselves, as
// CloudSavePanel does when it hides itself by kPanelName.
void CloudSavePanelTemplates::registerAll() {
  Templates::add(CloudSavePanel::kPanelName, buildSaveGamePanel);
  Templates::add(SignIntoGooglePanel::kPanelName, buildSignInNote);
}

}  // namespace carom
