/*
 * Names, takes and stores the test bot's screenshots, then writes the script that joins them. At
 * boot the component fixes the picture size and root folder and hands the bot a callback, so boot
 * must come before a capture. A request passes through forceCapture, which settles name and folder
 * at once, and then through a routine that reads the pixels at the end of the frame. The running
 * index is static, so it is shared by all instances. generateBashScripts works from what is on
 * disk, not from a list kept in memory.
 */
#include "devtools/screencap/AutotestScreenCapture.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <locale>
#include <stdexcept>
#include <vector>

#include "devtools/bot/AutotestController.h"
#include "devtools/panels/DeveloperBuild.h"
#include "devtools/screencap/LayoutReport.h"
#include "devtools/screencap/ProofSheetScript.h"
#include "engine/config/EnvironmentController.h"
#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "platform/capture/FrameCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/files/Files.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// 100-nanosecond ticks from the year 1 to 1970.
constexpr long long kTicksBefore1970 = 621355968000000000LL;

// An empty name asks for the locale of the user's environment, and the constructor throws when
// that names one the system lacks; the classic locale then stands in, so naming a picture still
// works.
std::locale captureLocale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

// A name reaches the file system as one file in its folder: separators become "_".
std::string safeFileName(std::string name) {
  std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; }, '_');
  // These two hold no separator, yet as paths they mean the folder itself and its parent.
  if (name == "." || name == "..") name = "_";
  return name;
}

std::vector<std::string> pngNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::path& file : Files::listFiles(folder)) {
    // The layout reports lie in the same folder but end in ".json", so they stay out of the
    // sheets.
    if (file.extension() == ".png") names.push_back(file.filename().string());
  }
  // The zero-padded index makes name order capture order, whatever order the disk lists in.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

float AutotestScreenCapture::screenCaptureIndex = -1.0f;

std::string AutotestScreenCapture::indexText(float index) {
  // With a point as decimal sign, 7 becomes "7.0" and then "007.0"; 100 gives "100.0", which
  // already has five characters and gets no padding.
  std::string text = fmt::format(captureLocale(), "{:.1Lf}", index);
  if (text.size() < 5) text.insert(0, 5 - text.size(), '0');
  return text;
}

std::string AutotestScreenCapture::nextIndexPart() {
  if (screenCaptureIndex >= 0.0f) {
    const std::string text = indexText(screenCaptureIndex);
    screenCaptureIndex += 1.0f;
    return text;
  }
  const auto since1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const std::string ticks = std::to_string(kTicksBefore1970 + since1970.count() / 100);
  // Present-day tick counts have 18 digits, and the middle six count tenths of a second:
  // 638712345678901234 gives "345678".
  return ticks.substr(6, 6);
}

// Without permission to capture, the component destroys itself before the callback is installed,
// so the bot's action stays as it was. Both sizes are rounded and held to at least 1, which keeps
// a tiny scale from asking for an empty picture.
void AutotestScreenCapture::bootstrapDidComplete() {
  // The key is a developer switch: a release build ignores it, wherever the value came from.
  if (!capEnabled && !(DeveloperBuild::isOn() && AutotestController::findCommandFlag(kEnabledKey, "NO"))) {
    destroy(this);
    return;
  }
  captureWidth_ = std::max(1, static_cast<int>(std::nearbyint(static_cast<float>(Screen::width()) * captureResolutionScale)));
  captureHeight_ = std::max(1, static_cast<int>(std::nearbyint(static_cast<float>(Screen::height()) * captureResolutionScale)));
  captureDirectoryRoot = SystemHelper::documentsDirectory().value_or("") + kRootFolder;
  if (AutotestController* bot = findObjectOfType<AutotestController>(true)) {
    const Ref<AutotestScreenCapture> self(this);
    // The bot keeps this function for as long as it likes, so the reference is tested at each call
    // before the component is used.
    bot->screenCaptureAction = [self](const std::string& identifier) {
      if (self) self->forceCapture(identifier);
    };
  }
}

void AutotestScreenCapture::forceCapture(const std::string& identifier) {
  // The index is taken now, not when the picture is drawn, so two requests in one frame keep their
  // order. It is also used up when the folder cannot be made. The identifier is cleaned with the
  // rest: "map/1" at index 7 ends in "_map_1.png".
  const std::string fileName = safeFileName(nextIndexPart() + "_" + identifier + ".png");
  std::string language = "N";
  if (const LocalizationController* texts = LocalizationController::instance()) {
    language = std::string(LocalizationController::languageCodeForSystemLanguage(texts->currentLanguage));
  }
  const fs::path folder = fs::path(captureDirectoryRoot) / safeFileName(language);
  if (!Files::createFolder(folder)) {
    KDebug::LogError("[AutotestScreenCapture] cannot make " + folder.string());
    return;
  }
  startRoutine(captureScreenshot((folder / fileName).string()));
}

// The path is taken by value because the routine goes on after forceCapture has returned and its
// strings are gone.
Routine AutotestScreenCapture::captureScreenshot(std::string fullPath) {
  co_await waitForEndOfFrame();
  RenderSystem* render = RenderSystem::current();
  if (render == nullptr) co_return;
  const PixelBuffer frame = render->capture();
  // The frame is stored as it is when the scale is about 1 and its width still equals the one
  // fixed at boot; otherwise it is resized to the boot size.
  const PixelBuffer picture = std::abs(captureResolutionScale - 1.0f) < 0.01f && frame.width == captureWidth_
                                  ? frame
                                  : FrameCapture::resized(frame, captureWidth_, captureHeight_);
  if (!FrameCapture::savePng(picture, fullPath)) co_return;
  // The report is made after the picture is saved, with no wait in between, so it describes the
  // same screen and does not exist without its PNG. Only the last extension is swapped:
  // "007.0_map.png" gives "007.0_map.layout.json".
  fs::path report(fullPath);
  report.replace_extension(kLayoutSuffix);
  if (!Files::writeText(report, LayoutReport::toJson(LayoutReport::ofScreen()))) {
    KDebug::LogError("[AutotestScreenCapture] cannot write " + report.string());
  }
}

void AutotestScreenCapture::clearCaptureDirectory() {
  // The root is made again straight away because generateBashScripts writes its files directly
  // into it. The running index is left as it is.
  if (!Files::removeFolder(captureDirectoryRoot) || !Files::createFolder(captureDirectoryRoot)) {
    KDebug::LogError("[AutotestScreenCapture] cannot empty " + captureDirectoryRoot);
  }
}

// A build number that cannot be saved ends the work before the script is written; a missing one is
// stored as empty text. Folders are sorted by code so that the script does not depend on the order
// the disk lists them in.
bool AutotestScreenCapture::generateBashScripts(int picsPerImage) {
  const fs::path root(captureDirectoryRoot);
  const std::string buildNumber = EnvironmentController::instance().objectForKey("buildNumber").value_or("");
  if (!SystemHelper::saveStringToFile(buildNumber, (root / kBuildNumberName).string())) return false;
  std::vector<CaptureFolder> folders;
  for (const fs::path& folder : Files::listFolders(root)) folders.push_back({folder.filename().string(), pngNames(folder)});
  std::sort(folders.begin(), folders.end(), [](const CaptureFolder& a, const CaptureFolder& b) { return a.code < b.code; });
  return SystemHelper::saveStringToFile(ProofSheetScript::build(folders, picsPerImage), (root / kScriptName).string());
}

}  // namespace carom
