/*
 * Turns an event key into a running effect: the key is looked up in a lower-cased map, the event
 * is checked against the device's cull list, and a copy is taken from the pool, placed and
 * started. Nothing plays until useLibrary() has run, which bootstrap() arranges through an
 * asynchronous load; until then lookups return nothing, with no log line. Looping copies are
 * remembered by handle so that stopLoopingParticles() can return them. Interface playback takes
 * the same path, with a camera from a queue as the source and a completion that puts that camera
 * back.
 */
#include "ui/particles/ParticleController.h"

#include <cstdio>
#include <random>

#include "engine/assets/TextAsset.h"
#include "engine/device/DeviceInfo.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "engine/text/StringExtensions.h"
#include "platform/canvas/RawImage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "ui/particles/ParticleLibrary.h"
#include "ui/particles/ParticleLibraryReader.h"
#include "ui/particles/ParticlePool.h"
#include "ui/particles/PoolableParticleSystem.h"
#include "ui/particles/UIParticleCamera.h"

namespace carom {
namespace {

constexpr float kSourceZOffset = -5.0f;
constexpr float kChildZOffset = -1.0f;

// A random GUID in its text form (8-4-4-4-12 hexadecimal digits).
std::string newGuidText() {
  // Seeded once, on first use, and shared by later calls without a lock, so calls must stay on one
  // thread.
  static std::mt19937_64 generator{std::random_device{}()};
  const std::uint64_t high = generator();
  const std::uint64_t low = generator();
  // 32 digits, 4 hyphens and the terminating zero make 37 characters.
  char text[37];
  // The first value fills three groups and the second fills two: a high of 0x0123456789abcdef
  // prints as 01234567-89ab-cdef. All 128 bits are random; no GUID version bits are set.
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

}  // namespace

ParticleController::ParticleController() : pool_(std::make_shared<ParticlePool>()) {}

ParticleController::~ParticleController() = default;

void ParticleController::bootstrap() {
  if (particleCam.get() == nullptr) {
    GameObject* tagged = GameObject::findWithTag("ParticleCamera");
    Camera* camera = tagged ? tagged->getComponent<Camera>() : nullptr;
    // Leaving here also skips the library load, so particleLibrary_ stays empty and later plays
    // end quietly in setUpEvent().
    if (camera == nullptr) {
      KDebug::LogError("[ParticleController] No camera tagged ParticleCamera; particles stay off");
      return;
    }
    particleCam = Ref<Camera>(camera);
  }
  particleCam->setEnabled(false);
  if (!particleLibraryTemplate.HasAsset()) return;
  // The load may finish after this controller is gone, so the callback holds a Ref and checks it
  // instead of capturing this.
  Ref<ParticleController> self(this);
  particleLibraryTemplate.LoadAssetAsync<TextAsset>(true, [self](std::shared_ptr<TextAsset> asset) {
    ParticleController* controller = self.get();
    if (controller == nullptr || !asset) return;
    controller->useLibrary(ParticleLibraryReader::read(asset->text, controller->transform()->parent()));
  });
}

// The pool needs its parent before prepool() or a play makes copies, and the map is cleared so
// that no event of an earlier library stays playable. Pointers that setUpEvent() gave into the old
// map end here. A null library changes nothing.
void ParticleController::useLibrary(ParticleLibrary* library) {
  if (library == nullptr) return;
  particleLibrary_ = Ref<ParticleLibrary>(library);
  pool_->containerParent = Ref<Transform>(library->transform());
  eventMap_.clear();
  fillMap();
  if (prepoolCount > 0) startRoutine(prepool());
}

void ParticleController::fillMap() {
  if (const ParticleLibrary* library = particleLibrary_.get()) {
    // If two ids match apart from case, the later one in library order wins. The stored event
    // keeps its id as written, which culled() needs for its exact-case prefixes.
    for (const ParticleEvent& event : library->events) eventMap_[AsciiCase::toLower(event.eventID)] = event;
  }
}

Routine ParticleController::prepool() {
  co_await nextFrame();
  const ParticleLibrary* library = particleLibrary_.get();
  // A copy of the list, because the routine sleeps between events and the library could be
  // replaced or destroyed meanwhile.
  const std::vector<ParticleEvent> events = library ? library->events : std::vector<ParticleEvent>{};
  for (const ParticleEvent& event : events) {
    if (GameObject* system = event.system_.get()) {
      // All copies are taken before one goes back. Returning each at once would let the next
      // take() hand out the same idle copy, so a prepoolCount of 3 would leave one copy instead of
      // three.
      std::vector<PoolableParticleSystem*> copies;
      for (int i = 0; i < prepoolCount; ++i) {
        if (PoolableParticleSystem* copy = pool_->take(*system)) copies.push_back(copy);
      }
      for (PoolableParticleSystem* copy : copies) copy->returnSelfToPool();
    }
    co_await nextFrame();
  }
}

bool ParticleController::culled(const ParticleEvent& event) const {
  const QualityLevel quality = DeviceInfo::deviceQuality();
  const std::vector<std::string>* list = quality == QualityLevel::Low      ? &particlesToCullOnLow
                                         : quality == QualityLevel::Medium ? &particlesToCullOnMedium
                                                                           : nullptr;
  if (list == nullptr) return false;
  for (const std::string& entry : *list) {
    if (StringExtensions::StartsWithFast(event.eventID, entry)) return true;
  }
  return false;
}

// The result points into eventMap_, so use it before the map next changes. An unknown key and an
// empty system are logged; a missing library and a culled event are not.
const ParticleEvent* ParticleController::setUpEvent(std::string_view key) {
  if (particleLibrary_.get() == nullptr) return nullptr;
  if (eventMap_.empty()) fillMap();
  const auto found = eventMap_.find(AsciiCase::toLower(key));
  if (found == eventMap_.end()) {
    KDebug::LogError("[ParticleController] CANNOT FIND PARTICLE EVENT WITH KEY: [" + std::string(key) + "]");
    return nullptr;
  }
  if (found->second.system_.get() == nullptr) {
    KDebug::LogError("[ParticleController] PARTICLE EVENT WITH KEY HAS NULL SYSTEM: [" + std::string(key) + "]");
    return nullptr;
  }
  return culled(found->second) ? nullptr : &found->second;
}

// An empty handle means either that no copy could be had, in which case the completion is dropped
// uncalled, or that a one-shot was started.
ParticleController::Handle ParticleController::play(const ParticleEvent& event, Transform& source, float rotation,
                                                    Completion completion, Placement placement) {
  GameObject* system = event.system_.get();
  const PoolableParticleSystem* original = system ? system->getComponent<PoolableParticleSystem>() : nullptr;
  // Read from the template; it decides both the startSystem() argument and whether a handle is
  // issued.
  const bool looping = original != nullptr && original->loops();
  PoolableParticleSystem* copy = system ? pool_->take(*system) : nullptr;
  if (copy == nullptr) return std::nullopt;
  if (placement == Placement::AsChild) {
    copy->childToSource(source, rotation, kChildZOffset);
  } else {
    copy->setSource(source, rotation, kSourceZOffset);
  }
  copy->startSystem(!looping);
  copy->completion = std::move(completion);
  if (!looping) return std::nullopt;
  std::string handle = newGuidText();
  loopingParticles_[handle] = Ref<PoolableParticleSystem>(copy);
  return handle;
}

ParticleController::Handle ParticleController::playParticleEventAtSource(std::string_view key, Transform& source,
                                                                         float rotation, Completion completion) {
  const ParticleEvent* event = setUpEvent(key);
  return event ? play(*event, source, rotation, std::move(completion), Placement::AtSource) : std::nullopt;
}

ParticleController::Handle ParticleController::playParticleEventAsChildOfSource(std::string_view key, Transform& source,
                                                                                float rotation, Completion completion) {
  const ParticleEvent* event = setUpEvent(key);
  return event ? play(*event, source, rotation, std::move(completion), Placement::AsChild) : std::nullopt;
}

void ParticleController::stopLoopingParticles(const std::string& handle) {
  if (handle.empty()) return;
  const auto found = loopingParticles_.find(handle);
  if (found == loopingParticles_.end()) return;
  const Ref<PoolableParticleSystem> copy = found->second;
  // Erased before the copy goes back, so code run by that return finds the handle already unknown.
  loopingParticles_.erase(found);
  if (PoolableParticleSystem* running = copy.get()) running->returnSelfToPool();
}

UIParticleCamera* ParticleController::nextUICamera() {
  // Cameras destroyed while queued come out as null and are dropped.
  while (!uiParticlePool_.empty()) {
    UIParticleCamera* idle = uiParticlePool_.front().get();
    uiParticlePool_.pop();
    if (idle != nullptr) return idle;
  }
  UIParticleCamera::registerTemplate();
  // Advanced before use: with the defaults the first new camera stands at x = 1050 and the second
  // at 1100. Reusing an idle camera does not advance it.
  uiParticleCamPosition.x += kUICameraSpacing;
  UIParticleCamera* made = nullptr;
  if (const UIParticleCamera* original = uiParticleCamTemplate.get()) {
    made = instantiate(*original, transform()->parent());
  } else if (GameObject* built = instantiate(UIParticleCamera::kTemplateName, transform()->parent())) {
    made = built->getComponent<UIParticleCamera>();
  }
  if (made == nullptr) return nullptr;
  made->gameObject()->setActive(true);
  made->transform()->setPosition(uiParticleCamPosition);
  return made;
}

ParticleController* ParticleController::existing() {
  // The search comes first so that instance() is asked only when a controller was found.
  return findObjectOfType<ParticleController>() != nullptr ? instance() : nullptr;
}

ParticleController::Handle ParticleController::playEventInUI(std::string_view key, RawImage* image) {
  ParticleController* controller = existing();
  return controller ? controller->playInUI(key, image) : std::nullopt;
}

ParticleController::Handle ParticleController::playInUI(std::string_view key, RawImage* image) {
  // Looked up and culled before a camera is taken: a camera is given back only by a played copy.
  const ParticleEvent* event = setUpEvent(key);
  if (event == nullptr) return std::nullopt;
  if (image == nullptr) {
    KDebug::LogError("[UIParticleCamera] prepareForParticles() was passed a null image for [" + std::string(key) + "]");
    return std::nullopt;
  }
  UIParticleCamera* camera = nextUICamera();
  Transform* centre = camera ? camera->centerSource.get() : nullptr;
  if (centre == nullptr) return std::nullopt;
  camera->prepareForParticles(image);
  // The completion holds references because the camera or the controller may be destroyed while
  // the effect runs. The camera joins the idle queue only after finished(), so the next user never
  // gets one still in use.
  Ref<UIParticleCamera> returned(camera);
  Ref<ParticleController> self(this);
  return play(
      *event, *centre, 0.0f,
      [returned, self] {
        UIParticleCamera* done = returned.get();
        ParticleController* controller = self.get();
        if (done == nullptr || controller == nullptr) return;
        done->finished();
        controller->uiParticlePool_.push(returned);
      },
      Placement::AtSource);
}

void ParticleController::testParticleEvent(std::string_view key) {
  Transform* source = testSource.get();
  if (source == nullptr) {
    KDebug::LogError("[ParticleController] NO TEST SOURCE!");
    return;
  }
  playParticleEventAtSource(key, *source);
}

}  // namespace carom
