/*
 * Keeps the process-wide quit, focus and pause state in one static object and tells the world and
 * signal listeners when it changes. Quitting has two stages: quit() asks the handlers and only
 * records the request, then beginQuitting() announces it. Nothing here ends the game by itself;
 * the frame loop polls quitRequested() and calls beginQuitting().
 */
#include "platform/app/Application.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

struct ApplicationState {
  std::vector<std::pair<Application::HandlerId, Application::QuitHandler>> quitHandlers;
  Application::HandlerId lastId = 0;
  bool quitRequested = false;
  bool quitting = false;
  bool focused = true;
  bool paused = false;
  bool playing = false;
  int targetFrameRate = 60;
  Signal<> quittingSignal;
  Signal<bool> focusSignal;
  Signal<bool> pauseSignal;
};

// Built on first use, so it is ready even when called during another file's static initialisation.
ApplicationState& state() {
  static ApplicationState instance;
  return instance;
}

bool askToQuit(const Application::QuitHandler& handler) {
  try {
    return handler();
  } catch (const std::exception& e) {
    Log::error(std::string("[Application] quit handler failed: ") + e.what());
  } catch (...) {
    Log::error("[Application] quit handler failed");
  }
  // A handler that throws counts as agreeing, so a broken one cannot keep the game from closing.
  return true;
}

}  // namespace

void Application::quit() {
  ApplicationState& s = state();
  if (s.quitRequested || s.quitting) return;
  // Iterates a copy, since a handler may add or remove handlers while it is being asked.
  const auto handlers = s.quitHandlers;
  for (const auto& [id, handler] : handlers) {
    // The first refusal ends the round: later handlers are not asked, and a later quit() starts
    // again from the first.
    if (!askToQuit(handler)) return;
  }
  s.quitRequested = true;
}

Application::HandlerId Application::addWantsToQuit(QuitHandler handler) {
  ApplicationState& s = state();
  // Ids start at 1, so 0 is not handed out until the counter wraps.
  s.quitHandlers.emplace_back(++s.lastId, std::move(handler));
  return s.lastId;
}

void Application::removeWantsToQuit(HandlerId id) {
  std::erase_if(state().quitHandlers, [id](const auto& entry) { return entry.first == id; });
}

bool Application::quitRequested() { return state().quitRequested; }
bool Application::isQuitting() { return state().quitting; }
Signal<>& Application::quitting() { return state().quittingSignal; }

void Application::setFocused(bool focused) {
  ApplicationState& s = state();
  if (s.focused == focused) return;
  // Stored before the broadcast, so listeners already read the new value from isFocused() and a
  // nested call with the same value returns at once. setPaused() follows the same order.
  s.focused = focused;
  World::get().broadcastApplicationFocus(focused);
  s.focusSignal.emit(focused);
}

bool Application::isFocused() { return state().focused; }

void Application::setPaused(bool paused) {
  ApplicationState& s = state();
  if (s.paused == paused) return;
  s.paused = paused;
  World::get().broadcastApplicationPause(paused);
  s.pauseSignal.emit(paused);
}

bool Application::isPaused() { return state().paused; }
Signal<bool>& Application::focusChanged() { return state().focusSignal; }
Signal<bool>& Application::pauseChanged() { return state().pauseSignal; }
int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::setTargetFrameRate(int framesPerSecond) { state().targetFrameRate = framesPerSecond; }
bool Application::isPlaying() { return state().playing; }
void Application::setPlaying(bool playing) { state().playing = playing; }

void Application::beginQuitting() {
  ApplicationState& s = state();
  if (s.quitting) return;
  // Set before anyone is told, so isQuitting() is already true inside the listeners and a nested
  // call does not announce the quit twice.
  s.quitting = true;
  s.quittingSignal.emit();
  World::get().broadcastApplicationQuit();
}

// Drops the quit handlers and restarts their ids, so ids from before a reset must not be used
// after it.
void Application::reset() { state() = ApplicationState(); }

}  // namespace carom
