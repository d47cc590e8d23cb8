#pragma once

#include <optional>

#include "levels/board/BlockTemplate.h"
#include "platform/core/Ref.h"

namespace carom {

class Transform;

// Builds block objects for every kind under the pool's parent: a kinematic body with the layout,
// the controller, a collider part, a visuals part whose body carries the sprite and the state
// machine, the block animator and the death animation.
class SceneBlockTemplate : public BlockTemplate {
 public:
  // delegateType is the kind the pool warms for this template.
  SceneBlockTemplate(Transform* parent, std::optional<BlockType> delegateType);

  bool supportsType(BlockType theType) const override { return theType != BlockType::none; }
  std::optional<BlockType> collisionDelegateType() const override { return delegateType_; }
  std::unique_ptr<PooledBlock> instantiate(BlockType kind, const std::string& name, Vector3 position) const override;

 private:
  Ref<Transform> parent_;
  std::optional<BlockType> delegateType_;
};

}  // namespace carom
