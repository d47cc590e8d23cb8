/*
 * Builds the interface that the options and notice tests share, on top of the store fixture, and
 * offers short helpers that find, press and read its elements by path. Texts and templates are set
 * up first, then the panels are created and named, and the menu starts last, when they are all in
 * place.
 */
#pragma once

#include <string>
#include <vector>

#include "economy/store/StorePanelTemplates.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Templates.h"
#include "platform/launch/UrlOpener.h"
#include "screens/notices/NoticeTemplates.h"
#include "screens/options/OptionsTemplates.h"
#include "tests/economy/catalogue/StoreFixture.h"
#include "tests/support/ShippedTexts.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"

namespace carom::testing {

// The catalogue and the state store under an interface root holding the options, the notices, the
// store's popups and the dialogs, in English. Addresses the opener is handed are recorded, not opened.
class OptionsTest : public StoreTest {
 protected:
  OptionsTest() {
    useShippedTexts();
    LocalizedTextLookup::setSource(
        [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string(key)); });
    // The last argument is the address. Returning true reports a successful launch, so the calling
    // code carries on as if a browser had opened.
    UrlOpener::setLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
    menu = MenuController::createInterfaceRoot();
    root = menu->gameObject();
    OptionsTemplates::registerAll();
    NoticeTemplates::registerAll();
    StorePanelTemplates::registerAll();
    DialogTemplates::registerAll();
    for (const char* name : {"OptionsMenu", "OptionsVideoMenu", "Credits", "FreeStorageSpaceWarningPanel",
                             "UpdateNeededPanel", "PleaseWait", "PurchaseError", "RestoreCompletePanel"}) {
      // The name is set explicitly because both showUI() and the element paths refer to a panel by
      // it.
      instantiate(name, root->transform())->setName(name);
    }
    menu->bootstrap();
  }
  ~OptionsTest() override {
    // The launcher holds a pointer to this fixture, so it has to be removed before the fixture and
    // its list of addresses go.
    UrlOpener::setLauncher({});
    LocalizedTextLookup::setSource({});
  }

  GameObject* element(const std::string& path) const {
    Transform* found = root->transform()->find(path);
    return found ? found->gameObject() : nullptr;
  }
  // A missing element gives false just like a hidden one, so a check for false does not prove that
  // the element exists.
  bool shows(const std::string& path) const {
    const GameObject* object = element(path);
    return object != nullptr && object->activeInHierarchy();
  }
  // The path must exist here and in press(), since neither checks what element() returned.
  std::string text(const std::string& path) const { return element(path)->getComponentInChildren<Text>(true)->text; }
  // Emits the click directly, with no pointer involved, so the button's visibility and position on
  // the screen play no part.
  void press(const std::string& path) { element(path)->getComponent<Button>()->onClick().emit(); }
  void show(const char* panel) {
    MenuController::showUI(panel);
    test.step(8);
  }
  std::string top() const {
    const PanelMover* panel = menu->topPanel();
    return panel ? panel->gameObject()->name() : "";
  }

  GameObject* root = nullptr;
  MenuController* menu = nullptr;
  std::vector<std::string> opened;
};

}  // namespace carom::testing
