#include "devtools/script/ShippedScriptedTests.h"

#include <memory>

#include "devtools/script/AutotestActionList.h"
#include "devtools/script/AutotestScriptController.h"
#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"

namespace carom {
namespace {

constexpr float kStep = 1.5f;

int configuredLevel(const char* key) {
  return MathExtensions::parseInt(EnvironmentController::instance().objectForKey(key), 0);
}

// The screens of the bottom bar, one after the other, with the player where they show but before
// the first crafting pattern waits on the map to be claimed.
std::shared_ptr<AutotestActionList> navTest() {
  auto list = std::make_shared<AutotestActionList>();
  list->addAction("mapPanel", kStep, [] {
    AutotestScriptController::setTheStateToLevel(configuredLevel("drop ingredients after level"), 500);
  });
  list->addAction("mapPanel", "[Shop]", kStep);
  list->addAction("shopPanel", "[CloseButton]", kStep);
  list->addAction("mapPanel", "[Progress]", kStep);
  list->addAction("progressPanel", "[Map]", kStep);
  return list;
}

std::shared_ptr<AutotestActionList> optionsTest() {
  auto list = std::make_shared<AutotestActionList>();
  list->addAction("mapPanel", "[Options]", kStep);
  for (int pass = 0; pass < 2; ++pass) {
    list->addAction("optionsMenu", "[musicButton]", kStep);
    list->addAction("optionsMenu", "[soundButton]", kStep);
  }
  list->addAction("optionsMenu", "[credits]", kStep);
  list->addAction("Credits", "[CloseButton]", kStep);
  return list;
}

}  // namespace

void addShippedScriptedTests(AutotestScriptController& runner) {
  runner.addTest("nav_buttons", navTest(), ScriptedTestCategory::ui);
  runner.addTest("options_panel", optionsTest(), ScriptedTestCategory::ui);
}

}  // namespace carom
