#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"

namespace carom {

class FrameRing;

// Keeps the last seconds of the screen as a ring of small frames and, when an error is logged or
// the scripted runner fails a test hard, writes them as numbered PNGs with the error text into a
// new numbered folder under the documents folder's "GifCapture/". Off unless a local run asks for
// it or, in a developer build only, configuration key "autoTestingGifEnabled" is on; set up by the
// test bot's booter. Main thread (errors logged on other threads are taken up on the next frame).
class AutotestGifCapture : public Component {
 public:
  static constexpr const char* kEnabledKey = "autoTestingGifEnabled";
  static constexpr const char* kFolderName = "GifCapture/";
  static constexpr const char* kForcedStackTrace = "scripted tester";

  // Keeps capture on without the configuration key (the command line's scripted run).
  bool captureRequested = false;
  bool doCapture = false;
  float delayBetweenCaptures = 0.0f;
  // Unscaled seconds: a screen that pauses the game must not stop the capture, or a failure on it
  // would show the moments before the pause.
  double lastCaptureTime = 0.0;
  int capturesToKeep = 0;
  float captureResolutionScale = 1.0f;
  std::string captureDirectoryRoot;
  int nextGifFolderIndex = 0;
  bool doingCopy = false;

  AutotestGifCapture();
  ~AutotestGifCapture() override;

  void bootstrap() {}
  void bootstrapDidComplete();
  // Writes the ring now with the text as the error (a scripted test's hard failure).
  void forceCapture(const std::string& text);

  int totalFramesCaptured() const;
  int nextCaptureIndex() const;
  // The stored frame size.
  int frameWidth() const;
  int frameHeight() const;

 protected:
  void update() override;
  void onDestroy() override;

 private:
  struct LoggedError {
    std::string text;
    std::string stackTrace;
  };

  bool setUpFolder();
  void startCapture();
  void startWrite(std::string text, std::string stackTrace);
  void writeFolder(const std::string& text, const std::string& stackTrace);
  // The first error logged since the last look, and forgets the rest.
  std::optional<LoggedError> takeLoggedError();
  static Routine captureRoutine(Ref<AutotestGifCapture> self);
  static Routine writeRoutine(Ref<AutotestGifCapture> self, std::string text, std::string stackTrace);

  std::unique_ptr<FrameRing> ring_;
  std::unique_ptr<Log::Listener> listener_;
  std::mutex loggedMutex_;
  std::optional<LoggedError> logged_;
};

}  // namespace carom
