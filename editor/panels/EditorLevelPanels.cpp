/*
 * Registers the templates of the level panels and builds the panels under one root. registerAll
 * has to run before build, which asks for the panels by name. The order of building matters, as
 * the text question is built last to stand over the rest.
 */
#include "editor/panels/EditorLevelPanels.h"

#include "editor/build/BuildTemplates.h"
#include "editor/build/LevelEditorBuildPanel.h"
#include "editor/details/DetailTemplates.h"
#include "editor/details/LevelEditorBlockDetails.h"
#include "editor/details/LevelEditorRowDetails.h"
#include "editor/info/InfoTemplates.h"
#include "editor/info/LevelEditorInfoPanel.h"
#include "editor/info/LevelEditorSpecialInfoPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/InputDialogPanel.h"

namespace carom {

void EditorLevelPanels::registerAll() {
  DetailTemplates::registerAll();
  BuildTemplates::registerAll();
  InfoTemplates::registerAll();
  DialogTemplates::registerAll();
}

void EditorLevelPanels::build(Transform* root) {
  // These four need no link to another panel here, so their objects are not kept.
  for (const char* name : {LevelEditorRowDetails::kPanelName, LevelEditorBlockDetails::kPanelName,
                           LevelEditorSpecialInfoPanel::kPanelName, LevelEditorBuildPanel::kLoadingPanel}) {
    Templates::build(name, root);
  }
  GameObject* builder = Templates::build(LevelEditorBuildPanel::kPanelName, root);
  GameObject* info = Templates::build(LevelEditorInfoPanel::kPanelName, root);
  auto* buildPanel = builder ? builder->getComponent<LevelEditorBuildPanel>() : nullptr;
  auto* infoPanel = info ? info->getComponent<LevelEditorInfoPanel>() : nullptr;
  // Links the two both ways, so the builder can reach its info panel and the info panel need not
  // search for the builder. If either could not be built, neither link is set.
  if (buildPanel && infoPanel) {
    buildPanel->infoPanel = Ref<LevelEditorInfoPanel>(infoPanel);
    infoPanel->buildPanel = Ref<LevelEditorBuildPanel>(buildPanel);
  }
  // The question a save or load asks stands over every editor panel.
  Templates::build(InputDialogPanel::kPanelName, root);
}

}  // namespace carom
