/*
 * Answers from the test override while one is set, otherwise from the compiled-in build word,
 * which counts as off when absent; a switch's configuration key is read only after that answer is
 * yes.
 */
#include "devtools/panels/DeveloperBuild.h"

#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/config/EnvironmentController.h"

namespace carom {
namespace {

std::optional<bool>& testOverride() {
  static std::optional<bool> on;
  return on;
}

}  // namespace

bool DeveloperBuild::isOn() {
  if (testOverride()) return *testOverride();
  return BuildTimeConfig::build().argBoolForFlag(kBuildWord, false);
}

bool DeveloperBuild::switchIsOn(std::string_view key) {
  return isOn() && EnvironmentController::instance().boolForKey(key, false);
}

void DeveloperBuild::setForTests(std::optional<bool> on) { testOverride() = on; }

}  // namespace carom
