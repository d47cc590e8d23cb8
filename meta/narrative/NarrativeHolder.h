#pragma once

#include <string>

#include "platform/core/Component.h"

namespace carom {

// A narrative placed after a level on the map, with its seen mark: a state key named by
// `localizationKey` holding the time it was first seen.
class NarrativeHolder : public Component {
 public:
  int levelNumber = 0;
  std::string localizationKey;

  virtual bool narrativeHasBeenSeen() const;
  virtual void unmarkNarrative();
  virtual void markNarrativeAsSeen();
  void clearState() { unmarkNarrative(); }
};

}  // namespace carom
