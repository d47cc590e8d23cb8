#pragma once

#include <cstdint>

namespace carom {

// Counts changes to what lies above objects (a re-parenting, or a part that gates its subtree
// added or gone), so what caches an object's ancestors looks again only after one. Main thread.
class HierarchyRevision {
 public:
  static std::uint64_t current() { return revision_; }
  static void changed() { ++revision_; }

 private:
  static inline std::uint64_t revision_ = 1;
};

}  // namespace carom
