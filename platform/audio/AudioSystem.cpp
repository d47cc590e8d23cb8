/*
 * Ties the device, the mixer and the sound bank to the frame. afterUpdate() moves the clock and
 * the mixer on, and present() starts the sounds noted during the frame.
 */
#include "platform/audio/AudioSystem.h"

#include <cstdlib>

#include "platform/core/Time.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {

namespace {
AudioSystem* running = nullptr;
}  // namespace

AudioSystem::AudioSystem(bool headless, AudioDevice::Output output) {
  // Headless runs play into nothing, in real time; a driver named outside is left alone.
  if (headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
  device_ = std::make_unique<AudioDevice>(output);
  mixer_.addGroup("Music");
  mixer_.addGroup("Effects");
  sounds_.loadFolder(Files::contentFolder() / "sounds");
  if (running != nullptr) Log::warning("[AudioSystem] A second audio system replaces the first");
  running = this;
}

AudioSystem::~AudioSystem() {
  // Reset by hand because reverse member order would destroy it last, after the mixer and the
  // sounds.
  device_.reset();
  // A later system that took over keeps its place.
  if (running == this) running = nullptr;
}

AudioSystem* AudioSystem::current() { return running; }

void AudioSystem::afterUpdate() {
  const float seconds = Time::unscaledDeltaTime();
  device_->advance(seconds);
  if (mixer_.update(seconds)) device_->refreshVolumes();
}

void AudioSystem::present() { device_->startPending(); }

}  // namespace carom
