/*
 * Sets up a frame ring, an output folder and an error listener once boot completes, or destroys
 * itself when capture is off. After that, update paces the captures and turns a logged error into
 * a write, while routines finish both on later frames. doCapture is set last in the set-up and
 * gates all of this. doingCopy marks a write in progress and keeps update and forceCapture from
 * starting anything until writeFolder clears it. The logged error is guarded by a mutex, as it may
 * come from another thread.
 */
#include "devtools/capture/AutotestGifCapture.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "devtools/panels/DeveloperBuild.h"
#include "devtools/script/AutotestScriptController.h"
#include "engine/config/EnvironmentController.h"
#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "platform/capture/FrameCapture.h"
#include "platform/capture/FrameRing.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/device/SystemInfo.h"
#include "platform/render/Screen.h"

namespace carom {
namespace {

constexpr float kScaleTolerance = 1e-5f;

// Halves go to the even neighbour, as the default rounding mode does.
int nearestWhole(double value) { return static_cast<int>(std::nearbyint(value)); }

bool approximatelyOne(float scale) { return std::fabs(scale - 1.0f) < kScaleTolerance; }

// The graphics interfaces for which scaled frames get no "flip.txt" marker.
bool needsNoFlipMarker(const std::string& renderer) {
  for (const char* name : {"opengl", "opengles2", "opengles3", "vulkan"}) {
    if (renderer == name) return true;
  }
  return false;
}

std::string threeDigits(int number) { return fmt::format("{:03d}", number); }

}  // namespace

AutotestGifCapture::AutotestGifCapture() = default;
AutotestGifCapture::~AutotestGifCapture() = default;

int AutotestGifCapture::totalFramesCaptured() const { return ring_ ? static_cast<int>(ring_->totalKept()) : 0; }
int AutotestGifCapture::nextCaptureIndex() const { return ring_ ? ring_->nextSlot() : 0; }
int AutotestGifCapture::frameWidth() const { return ring_ ? ring_->width() : 0; }
int AutotestGifCapture::frameHeight() const { return ring_ ? ring_->height() : 0; }

void AutotestGifCapture::bootstrapDidComplete() {
  EnvironmentController& config = EnvironmentController::instance();
  // The key is a developer switch: a release build ignores it, wherever the value came from.
  const bool enabled = captureRequested || DeveloperBuild::switchIsOn(kEnabledKey);
  KDebug::LogGreen(std::string("GIF CAPTURE SHOULD BOOT:") + (enabled ? "True" : "False"));
  if (!enabled) {
    destroy(this);
    return;
  }
  const int fps = config.intForKey("autoTestingGifFps", 0);
  const float seconds = config.floatForKey("autoTestingGifSeconds", 0.0f);
  // A rate of zero or below gives an infinite delay, so no timed capture ever falls due and
  // nothing is divided by zero. At 10 frames a second the delay is 0.1 s.
  delayBetweenCaptures = fps > 0 ? 1.0f / static_cast<float>(fps) : std::numeric_limits<float>::infinity();
  lastCaptureTime = Time::unscaledTime();
  // 3 seconds at 10 frames a second keep 30 frames, and 2.5 seconds at 1 keep 2, since halves go
  // to the even neighbour. Negative settings give 0.
  capturesToKeep = std::max(0, nearestWhole(static_cast<double>(seconds) * fps));
  const float resolution = config.floatForKey("autoTestingGifResPercent", -1.0f);
  captureResolutionScale = resolution > 0.0f ? resolution : 1.0f;
  // The stored size follows the screen as it is at boot: a width of 1080 at a scale of 0.25 is
  // stored as 270.
  const int width = nearestWhole(static_cast<double>(Screen::width()) * captureResolutionScale);
  const int height = nearestWhole(static_cast<double>(Screen::height()) * captureResolutionScale);
  ring_ = std::make_unique<FrameRing>(capturesToKeep, width, height);

  const std::optional<std::string> documents = SystemHelper::documentsDirectory();
  if (!documents) {
    Log::error("[AutotestGifCapture] there is no documents folder to write captures into");
    return;
  }
  captureDirectoryRoot = *documents + kFolderName;
  // Without a folder doCapture stays false and no listener is installed, so nothing is captured or
  // written although the ring exists.
  if (!setUpFolder()) return;
  SystemHelper::writeStringToFile(captureDirectoryRoot + "fps.txt", std::to_string(fps), false);
  if (!approximatelyOne(captureResolutionScale) && !needsNoFlipMarker(SystemInfo::graphicsDeviceName())) {
    SystemHelper::writeStringToFile(captureDirectoryRoot + "flip.txt", "", false);
  }

  listener_ = std::make_unique<Log::Listener>([this](const LogEntry& entry, const std::string& stackTrace) {
    if (entry.severity != LogSeverity::Error) return;
    // Errors can be logged on any thread, so the record is only touched under the lock. The first
    // error stays until update takes it; later ones are ignored, which keeps the likely cause
    // rather than what followed from it.
    std::lock_guard lock(loggedMutex_);
    if (!logged_) logged_ = LoggedError{entry.message, stackTrace};
  });
  if (AutotestScriptController* runner = findObjectOfType<AutotestScriptController>(true)) {
    // The runner keeps this action, so it holds a reference that turns the call into nothing once
    // the capture is destroyed.
    runner->gifCaptureAction = [self = Ref<AutotestGifCapture>(this)](const std::string& text) {
      if (AutotestGifCapture* capture = self.get()) capture->forceCapture(text);
    };
  }
  doCapture = true;
}

bool AutotestGifCapture::setUpFolder() {
  // Every boot starts the folder afresh: the last run's captures go.
  std::error_code error;
  std::filesystem::remove_all(captureDirectoryRoot, error);
  if (!error) std::filesystem::create_directories(captureDirectoryRoot, error);
  if (error) {
    Log::error("[AutotestGifCapture] could not make " + captureDirectoryRoot + ": " + error.message());
    return false;
  }
  return true;
}

void AutotestGifCapture::update() {
  // The record is taken before the flags are tested, so an error logged during a write is dropped
  // and does not wait for its end. Starting a write sets doingCopy, which also stops the timed
  // capture below in the same frame.
  if (std::optional<LoggedError> logged = takeLoggedError(); logged && doCapture && !doingCopy) {
    startWrite(std::move(logged->text), std::move(logged->stackTrace));
  }
  if (doCapture && !doingCopy && Time::unscaledTime() - lastCaptureTime >= delayBetweenCaptures) startCapture();
}

std::optional<AutotestGifCapture::LoggedError> AutotestGifCapture::takeLoggedError() {
  std::lock_guard lock(loggedMutex_);
  return std::exchange(logged_, std::nullopt);
}

void AutotestGifCapture::startCapture() {
  // The time is noted at the start, not when the frame is stored, so update does not start another
  // capture while this one waits for the end of the frame.
  lastCaptureTime = Time::unscaledTime();
  startRoutine(captureRoutine(Ref<AutotestGifCapture>(this)));
}

Routine AutotestGifCapture::captureRoutine(Ref<AutotestGifCapture> self) {
  co_await waitForEndOfFrame();
  // The frame is kept only at the end of a frame, so each turn of this wait ends there too. The
  // loop also ends when the component is gone, hence the second check below.
  while (self && !self->doCapture) {
    co_await nextFrame();
    co_await waitForEndOfFrame();
  }
  if (AutotestGifCapture* capture = self.get(); capture && capture->ring_) capture->ring_->keepFinishedFrame();
}

void AutotestGifCapture::forceCapture(const std::string& text) {
  if (doCapture && !doingCopy) startWrite(text, kForcedStackTrace);
}

void AutotestGifCapture::startWrite(std::string text, std::string stackTrace) {
  // Set before the routine starts, so that a second trigger in the frames before the folder is
  // written cannot start another write.
  doingCopy = true;
  startRoutine(writeRoutine(Ref<AutotestGifCapture>(this), std::move(text), std::move(stackTrace)));
}

Routine AutotestGifCapture::writeRoutine(Ref<AutotestGifCapture> self, std::string text, std::string stackTrace) {
  co_await nextFrame();
  // The frame after the trigger belongs to the story too.
  if (self) self->startCapture();
  // The capture just started stores its picture at the end of a frame, so the ring is read only
  // after two more frames have begun.
  co_await nextFrame();
  co_await nextFrame();
  if (AutotestGifCapture* capture = self.get()) capture->writeFolder(text, stackTrace);
}

void AutotestGifCapture::writeFolder(const std::string& text, const std::string& stackTrace) {
  const std::string folder = captureDirectoryRoot + threeDigits(nextGifFolderIndex) + "/";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::error("[AutotestGifCapture] could not make " + folder + ": " + error.message());
  } else {
    // The number moves on only once the folder exists, so a failed attempt reuses it. Index 7
    // gives "007/", and inside it "000.png" is the oldest frame.
    ++nextGifFolderIndex;
    SystemHelper::writeStringToFile(folder + "error.txt", text + "\n" + stackTrace, false);
    const std::vector<const PixelBuffer*> frames = ring_ ? ring_->oldestFirst() : std::vector<const PixelBuffer*>{};
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // One picture that cannot be saved ends the export; those already written stay.
      if (!FrameCapture::savePng(*frames[i], folder + threeDigits(static_cast<int>(i)) + ".png")) break;
    }
  }
  // What went wrong while writing must not start another folder; the next error may.
  takeLoggedError();
  doingCopy = false;
}

void AutotestGifCapture::onDestroy() {
  // The listener goes first because its callback uses this object.
  listener_.reset();
  ring_.reset();
  doCapture = false;
}

}  // namespace carom
