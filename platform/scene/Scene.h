#pragma once

#include <string>
#include <vector>

namespace carom {

class GameObject;

// A value handle to a loaded scene. It stays valid while the scene is loaded; afterwards it
// reads as invalid with an empty name.
class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

  int handle() const { return handle_; }
  bool isValid() const;
  bool isLoaded() const;
  std::string name() const;
  // Its place in the registered list; -1 for scenes that were never registered.
  int buildIndex() const;
  // Objects without a parent, in order.
  std::vector<GameObject*> rootGameObjects() const;
  std::size_t rootCount() const;

  bool operator==(const Scene&) const = default;

 private:
  int handle_ = 0;
};

}  // namespace carom
