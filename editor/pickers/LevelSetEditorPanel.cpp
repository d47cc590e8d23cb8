/*
 * Turns a level's set entries into text fields and back. The context message stores the level, the
 * move-in message rebuilds one field per entry, and saving reads the fields into the level before
 * closing. The level is shared, so a save changes the very object the opener passed in.
 */
#include "editor/pickers/LevelSetEditorPanel.h"

#include "editor/frame/LevelEditorCloseButton.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/canvas/InputField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "ui/panels/PanelMessages.h"

namespace carom {

void LevelSetEditorPanel::awake() {
  addMessageHandler(PanelMessages::setPanelContext, [this](const std::any& context) {
    // A context of any other type gives null here, which leaves the panel without a level and so
    // without fields.
    const auto* level = std::any_cast<std::shared_ptr<LevelMeta>>(&context);
    myLevel = level ? *level : nullptr;
  });
  addMessageHandler(PanelMessages::panelWillMoveIn, &LevelSetEditorPanel::panelWillMoveIn);
}

void LevelSetEditorPanel::panelWillMoveIn() {
  for (const auto& field : theFields) {
    if (InputField* input = field.get()) destroy(input->gameObject());
  }
  theFields.clear();
  if (!myLevel) return;
  for (const std::string& entry : myLevel->levelSets) addInput(entry);
}

void LevelSetEditorPanel::addInput(const std::string& entry) {
  GameObject* made = instantiate(inputField, fieldHolder.get());
  auto* input = made ? made->getComponent<InputField>() : nullptr;
  if (input == nullptr) return;
  input->setText(entry);
  theFields.emplace_back(input);
}

void LevelSetEditorPanel::saveSetsWasPressed() {
  if (myLevel) {
    myLevel->levelSets.clear();
    for (const auto& field : theFields) {
      // A reference that no longer yields a field is skipped, so its entry drops out of the saved
      // list.
      if (const InputField* input = field.get()) myLevel->levelSets.push_back(input->text());
    }
  }
  LevelEditorCloseButton::close();
}

void LevelSetEditorPanel::cancelWasPressed() { LevelEditorCloseButton::close(); }

}  // namespace carom
