#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class MeshRenderer;

// Maps a mesh's texture across its extent when enabled, both axes measured by the width so the
// picture keeps its aspect.
class SetSVGUVs : public Component {
 public:
  Ref<MeshRenderer> targetMeshFilter;  // the mesh on this object when unset
  std::vector<Vector2> meshVerts;
  std::vector<Vector2> meshUVs;
  Vector2 minVertex;
  Vector2 maxVertex;

  void applyUVs();

 protected:
  void onEnable() override { applyUVs(); }
};

}  // namespace carom
