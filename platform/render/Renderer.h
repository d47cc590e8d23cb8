#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/DrawKey.h"
#include "platform/render/Material.h"

namespace carom {

struct RenderContext;

// Base of everything drawn in the world: sorting layer and order, and a material. The material is
// shared until `material()` is asked for, which gives this renderer its own copy.
class Renderer : public Component {
 public:
  Renderer();

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void setSortingLayerName(std::string_view name);
  int sortingLayerID() const { return sortingLayer_; }
  int sortingOrder = 0;

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material (copied from the shared one on first use).
  Material& material();

  // Enabled renderers on active objects, in the order they were enabled.
  static const std::vector<Renderer*>& enabledRenderers();

  // Puts this frame's draws into the context.
  virtual void submit(RenderContext& context) = 0;
  // The object's layer as a bit, matched against a camera's culling mask.
  std::uint32_t layerBit() const;

 protected:
  void onEnable() final;
  void onDisable() final;
  DrawKey drawKey() const { return {sortingLayer_, sortingOrder}; }

 private:
  std::string sortingLayerName_ = "Default";
  int sortingLayer_ = 0;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace carom
