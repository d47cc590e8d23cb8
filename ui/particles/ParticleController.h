#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetProxy.h"
#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "platform/render/Camera.h"
#include "ui/particles/ParticleEvent.h"
#include "ui/particles/ParticleLibrary.h"
#include "ui/particles/PoolableParticleSystem.h"
#include "ui/particles/UIParticleCamera.h"

namespace carom {

class Camera;
class ParticleLibrary;
class ParticlePool;
class PoolableParticleSystem;
class RawImage;
class Transform;
class UIParticleCamera;

// Every particle effect of the game, played by event key (any case): a pooled copy of the
// event's system is put at a place and started. One-shot copies go back to the pool by
// themselves; a looping copy runs until stopped through the text handle its start returned.
// Interface effects play on pooled off-screen cameras whose pictures interface images show.
// Events whose id starts with an entry of the device tier's cull list are skipped. Main thread.
class ParticleController : public SingletonComponent<ParticleController> {
 public:
  using Completion = std::function<void()>;
  using Handle = std::optional<std::string>;

  AssetProxy particleLibraryTemplate;
  // Copies of each event's system made at load, one event a frame.
  int prepoolCount = 3;
  // Event-id prefixes (exact case) left out on Low and on Medium quality devices.
  std::vector<std::string> particlesToCullOnLow;
  std::vector<std::string> particlesToCullOnMedium;
  Ref<Transform> testSource;
  // Found by the "ParticleCamera" tag when not set.
  Ref<Camera> particleCam;
  Ref<UIParticleCamera> uiParticleCamTemplate;
  // Where the next new interface camera goes; its x grows by 50 per camera.
  Vector3 uiParticleCamPosition{1000.0f, 0.0f, 0.0f};
  static constexpr float kUICameraSpacing = 50.0f;

  ParticleController();
  ~ParticleController() override;

  // The scene's controller, or none without a log line: for callers that may run where no
  // controller is loaded (playfield scenes in tests, tracks on their own).
  static ParticleController* existing();

  // Finds the particle camera and loads the library; without a camera nothing ever plays.
  void bootstrap();
  // Takes a loaded library (the load's own end, and tests).
  void useLibrary(ParticleLibrary* library);
  const ParticleLibrary* particleLibrary() const { return particleLibrary_.get(); }

  // A new handle for a looping event, none for a one-shot or when nothing played.
  Handle playParticleEventAtSource(std::string_view key, Transform& source, float rotation = 0.0f,
                                   Completion completion = nullptr);
  // The same, the copy following the source as its child.
  Handle playParticleEventAsChildOfSource(std::string_view key, Transform& source, float rotation = 0.0f,
                                          Completion completion = nullptr);
  // An empty or unknown handle is ignored.
  void stopLoopingParticles(const std::string& handle);
  // Plays on a pooled interface camera whose picture the image shows. Nothing, and no camera
  // taken, when the event does not play.
  static Handle playEventInUI(std::string_view key, RawImage* image);
  void testParticleEvent(std::string_view key);

  bool isLooping(const std::string& handle) const { return loopingParticles_.contains(handle); }
  // The pool the copies live in.
  ParticlePool& pool() { return *pool_; }
  std::size_t idleUICameras() const { return uiParticlePool_.size(); }

 private:
  enum class Placement { AtSource, AsChild };

  void fillMap();
  // The event to play, or none (logged when missing, silent when culled).
  const ParticleEvent* setUpEvent(std::string_view key);
  bool culled(const ParticleEvent& event) const;
  Handle play(const ParticleEvent& event, Transform& source, float rotation, Completion completion,
              Placement placement);
  UIParticleCamera* nextUICamera();
  Handle playInUI(std::string_view key, RawImage* image);
  Routine prepool();

  Ref<ParticleLibrary> particleLibrary_;
  std::unordered_map<std::string, ParticleEvent> eventMap_;
  std::unordered_map<std::string, Ref<PoolableParticleSystem>> loopingParticles_;
  std::queue<Ref<UIParticleCamera>> uiParticlePool_;
  std::shared_ptr<ParticlePool> pool_;
};

}  // namespace carom
