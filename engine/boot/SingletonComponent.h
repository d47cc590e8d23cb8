#pragma once

#include <string>

#include "engine/core/ClassName.h"
#include "engine/logging/KDebug.h"
#include "platform/app/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Objects.h"
#include "platform/core/Ref.h"

namespace carom {

// Gives a scene component class T (deriving as SingletonComponent<T>) one shared instance. The first
// T to be created holds the place while it lives; later ones stay ordinary components. Once the app
// begins to quit, instance() answers none, so teardown never revives a controller. instance() never
// creates a component. Subclasses that override awake call this base first.
// Base is the component class T builds on (a Component or one of its subclasses).
template <class T, class Base = Component>
class SingletonComponent : public Base {
 public:
  // The shared T, found in the loaded scenes when none is held (with a red log line); none when the
  // app is quitting or no active T exists.
  static T* instance() {
    // Read from the application, not kept here: a game started after a quit (a new one in the
    // same process, as the restart tests boot) finds its controllers again.
    if (Application::isQuitting()) return nullptr;
    if (T* held = sharedInstance_.get()) return held;
    KDebug::LogRed("[SingletonComponent] instance of " + className<T>() + " is null, looking for one.");
    T* found = findObjectOfType<T>();
    if (found == nullptr) {
      KDebug::LogRed("[SingletonComponent] Could not locate a " + className<T>() + ". Add one to the scene.");
      return nullptr;
    }
    sharedInstance_ = Ref<T>(found);
    return found;
  }

 protected:
  void awake() override {
    if (!sharedInstance_) sharedInstance_ = Ref<T>(static_cast<T*>(this));
  }

 private:
  static inline Ref<T> sharedInstance_;
};

}  // namespace carom
