/*
 * Keeps one process-wide list of enabled renderers and gives each renderer its sorting layer and
 * material. onEnable appends and onDisable erases, so the list stays in enable order. A material
 * is shared, at first with the default one, until material() copies it.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/SortingLayers.h"

namespace carom {
namespace {

std::vector<Renderer*>& renderers() {
  // Never freed: renderers destroyed during exit still unregister.
  static auto* list = new std::vector<Renderer*>();
  return *list;
}

std::shared_ptr<Material> defaultMaterial() {
  static const auto material = std::make_shared<Material>();
  return material;
}

}  // namespace

Renderer::Renderer() : sortingLayer_(SortingLayers::indexOf("Default")), material_(defaultMaterial()) {}

void Renderer::setSortingLayerName(std::string_view name) {
  sortingLayer_ = SortingLayers::indexOf(name);
  // The name is read back through the index, so the stored pair stays in step; the index must be
  // valid in names().
  sortingLayerName_ = SortingLayers::names()[static_cast<std::size_t>(sortingLayer_)];
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
  material_ = material ? std::move(material) : defaultMaterial();
  ownsMaterial_ = false;
}

Material& Renderer::material() {
  if (!ownsMaterial_) {
    // The copy no longer follows changes to the shared material; setSharedMaterial clears the
    // flag, so the next call copies again.
    material_ = std::make_shared<Material>(*material_);
    ownsMaterial_ = true;
  }
  return *material_;
}

const std::vector<Renderer*>& Renderer::enabledRenderers() { return renderers(); }

void Renderer::onEnable() { renderers().push_back(this); }

void Renderer::onDisable() { std::erase(renderers(), this); }

std::uint32_t Renderer::layerBit() const {
  const int layer = gameObject()->layer();
  // Shifting by a negative amount or by 32 and more is undefined, so such layers count as layer 0;
  // layer 5 gives 32.
  return layer >= 0 && layer < 32 ? (1u << layer) : 1u;
}

}  // namespace carom
