#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace carom {

// Turns the test bot's screenshot requests into PNG files: one folder per language under
// "ScreenCapture/" in the documents folder, each file named by a running index so that the
// screens of all languages line up, with the layout report of its labels beside it. Also writes
// the proof-sheet script that joins them. Off unless the scene asks for it or, in a developer
// build only, "autoTestingScreenCapEnabled". Main thread.
class AutotestScreenCapture : public Component {
 public:
  static constexpr const char* kEnabledKey = "autoTestingScreenCapEnabled";
  static constexpr const char* kRootFolder = "ScreenCapture/";
  static constexpr const char* kScriptName = "generateImages.sh";
  static constexpr const char* kBuildNumberName = "buildNumber.txt";
  static constexpr const char* kLayoutSuffix = ".layout.json";

  // Keeps capture on without the configuration key.
  bool capEnabled = false;
  // Size of the stored pictures relative to the screen; the size is fixed at boot.
  float captureResolutionScale = 0.5f;
  // Running index of the next picture; below 0 the names carry a time stamp instead.
  static float screenCaptureIndex;
  std::string captureDirectoryRoot;

  void bootstrap() {}
  // Enables the component (installing its capture as the bot's screenshot call) or removes it.
  void bootstrapDidComplete();
  void forceCapture(const std::string& identifier);
  void clearCaptureDirectory();
  // Writes "buildNumber.txt" and the proof-sheet script from the language folders present.
  bool generateBashScripts(int picsPerImage);

  // The index part of a file name: the index with one decimal in the device's number format,
  // padded with "0" to five characters.
  static std::string indexText(float index);
  int captureWidth() const { return captureWidth_; }
  int captureHeight() const { return captureHeight_; }

 private:
  Routine captureScreenshot(std::string fullPath);
  std::string nextIndexPart();

  int captureWidth_ = 0;
  int captureHeight_ = 0;
};

}  // namespace carom
