#pragma once

namespace carom {

class ObjectFactory;

// The pooled effects of the block kinds in the object factory: the polymorph's and the missile
// block's shots and the polymorph's change-over.
struct BlockEffectTemplates {
  static void addTo(ObjectFactory& factory);
};

}  // namespace carom
