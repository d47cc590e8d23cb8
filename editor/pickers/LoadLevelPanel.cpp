/*
 * Lists the saved level files on a reusable set of buttons and hands the chosen one to a callback.
 * showLoadDialog packs the labels and callbacks into a map that travels as the panel's context,
 * setPanelContext unpacks it, and moving in resets the filter and the page. Every listing reads
 * the folder afresh, hides the buttons and fills them from index_ onwards. A press on a file
 * button comes back as a message, runs the completion and closes the panel.
 */
#include "editor/pickers/LoadLevelPanel.h"

#include <algorithm>
#include <map>

#include "editor/frame/LevelEditorCloseButton.h"
#include "editor/pickers/LevelPanelButton.h"
#include "editor/store/LevelStore.h"
#include "engine/logging/KDebug.h"
#include "engine/text/StringExtensions.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/files/Files.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMessages.h"

namespace carom {
namespace {

using DialogContext = std::map<std::string, std::any>;

}  // namespace

void LoadLevelPanel::awake() {
  addMessageHandler(PanelMessages::setPanelContext, [this](const std::any& context) { setPanelContext(context); });
  addMessageHandler(PanelMessages::panelWillMoveIn, &LoadLevelPanel::panelWillMoveIn);
  addMessageHandler(LevelPanelButton::kWasPressed, &LoadLevelPanel::fileButtonWasPressed);
}

void LoadLevelPanel::showLoadDialog(const std::string& yesButton, const std::string& noButton, Completion successAction,
                                    Cancel cancelAction) {
  // The values are stored as std::string, Completion and Cancel, the exact types setPanelContext
  // casts back to. any_cast does no conversion, so a value stored as a plain const char* would
  // read as missing.
  DialogContext context{{"yesButton", yesButton},
                        {"noButton", noButton},
                        {"successAction", std::move(successAction)},
                        {"cancelAction", std::move(cancelAction)}};
  MenuController::showUI(kPanelName, std::any(std::move(context)));
}

void LoadLevelPanel::setPanelContext(const std::any& context) {
  const auto* values = std::any_cast<DialogContext>(&context);
  if (values == nullptr) return;
  const auto text = [values](const char* key) {
    const auto found = values->find(key);
    const auto* value = found == values->end() ? nullptr : std::any_cast<std::string>(&found->second);
    return value ? *value : std::string();
  };
  if (Text* label = yesButtonLabel.get()) label->text = text("yesButton");
  if (Text* label = noButtonLabel.get()) label->text = text("noButton");
  const auto success = values->find("successAction");
  const auto* completion = success == values->end() ? nullptr : std::any_cast<Completion>(&success->second);
  // A missing callback becomes an empty function, so one left from an earlier opening cannot run.
  completionAction = completion ? *completion : Completion();
  const auto cancel = values->find("cancelAction");
  const auto* failed = cancel == values->end() ? nullptr : std::any_cast<Cancel>(&cancel->second);
  failAction = failed ? *failed : Cancel();
}

void LoadLevelPanel::panelWillMoveIn() {
  if (InputField* field = filterField.get()) field->setText("");
  index_ = 0;
  showFiles();
}

// Buttons are made only while the list is empty; later listings hide and reuse them. activeIndex
// returns to 0 so that addFile hands them out from the front again.
void LoadLevelPanel::clearFiles() {
  if (buttons.empty()) {
    for (int i = 0; i < buttonNumber; ++i) {
      GameObject* made = instantiate(firstButton, buttonHolder.get());
      if (auto* button = made ? made->getComponent<LevelPanelButton>() : nullptr) buttons.emplace_back(button);
    }
  }
  for (const auto& button : buttons) setActive(button, false);
  activeIndex = 0;
}

std::vector<std::string> LoadLevelPanel::allLevelFiles() const {
  std::vector<std::string> levels;
  const auto folder = LevelStore::levelFolder();
  if (!Files::isFolder(folder)) return levels;
  const InputField* field = filterField.get();
  const std::string filter = field ? field->text() : std::string();
  if (!filter.empty()) KDebug::Log("[LoadLevelPanel] Level list filtered with string: [" + filter + "]");
  std::vector<std::filesystem::path> files = Files::listFiles(folder);
  // Paging indexes a freshly read list each time, so the order has to be the same on every read.
  // It is text order: level_10 comes before level_2.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::string name = file.stem().string();
    if (file.extension() == ".meta" || !name.starts_with(LevelStore::kLevelPrefix)) continue;
    // The filter is matched against the name with its prefix still on; the prefix is cut only from
    // the id that is returned.
    if (!filter.empty() && !StringExtensions::CaseInsensitiveContains(name, filter)) continue;
    KDebug::LogGreen("[LoadLevelPanel] Level: " + name);
    levels.push_back(name.substr(LevelStore::kLevelPrefix.size()));
  }
  return levels;
}

void LoadLevelPanel::addFile(const std::string& name) {
  if (activeIndex >= static_cast<int>(buttons.size())) return;
  LevelPanelButton* button = buttons[static_cast<std::size_t>(activeIndex++)].get();
  if (button == nullptr) return;
  button->gameObject()->setActive(true);
  button->setFileName(name);
}

void LoadLevelPanel::showFiles() {
  clearFiles();
  const std::vector<std::string> files = allLevelFiles();
  // With the default 22 buttons, an index_ of 22 shows files 22 to 43, or fewer when the list ends
  // sooner.
  for (std::size_t p = static_cast<std::size_t>(index_); p < files.size() && activeIndex < buttonNumber; ++p) {
    addFile(files[p]);
  }
}

void LoadLevelPanel::nextWasPressed() {
  index_ += buttonNumber;
  showFiles();
}

void LoadLevelPanel::prevWasPressed() {
  // Never before the first file.
  index_ = std::max(0, index_ - buttonNumber);
  showFiles();
}

// Closes without running either callback; the completion runs only from a file button.
void LoadLevelPanel::yesWasPressed() { LevelEditorCloseButton::close(); }

void LoadLevelPanel::cancelWasPressed() {
  if (failAction) failAction();
  LevelEditorCloseButton::close();
}

// The name that arrives is the level id without its prefix, because that is what addFile put on
// the button.
void LoadLevelPanel::fileButtonWasPressed(std::string filename) {
  KDebug::LogGreen("selected: " + filename);
  if (completionAction) completionAction(filename);
  LevelEditorCloseButton::close();
}

}  // namespace carom
