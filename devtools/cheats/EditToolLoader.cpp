/*
 * Keeps one process-wide loader in a function-local static, built on first use, so there is no
 * start-up order to respect; load reports that a loader was called, not that it succeeded.
 */
#include "devtools/cheats/EditToolLoader.h"

#include <utility>

#include "engine/logging/KDebug.h"

namespace carom {
namespace {

EditToolLoader::Loader& installedLoader() {
  static EditToolLoader::Loader loader;
  return loader;
}

}  // namespace

void EditToolLoader::install(Loader loader) { installedLoader() = std::move(loader); }

bool EditToolLoader::isInstalled() { return static_cast<bool>(installedLoader()); }

bool EditToolLoader::load() {
  if (!installedLoader()) {
    KDebug::LogError("[EditToolLoader] No level editor in this build");
    return false;
  }
  installedLoader()();
  return true;
}

}  // namespace carom
