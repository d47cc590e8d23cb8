#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/slots/ServiceSlot.h"
#include "platform/core/Component.h"

namespace carom {

// The services a scene recipe installs for the layers below: each is owned here and stays
// installed while this component stands, so a scene that goes takes its services with it.
class InstalledServices : public Component {
 public:
  template <class Service, class Implementation>
  Implementation& install(std::unique_ptr<Implementation> implementation) {
    Implementation& installed = *implementation;
    owned_.push_back(std::shared_ptr<Implementation>(std::move(implementation)));
    handles_.push_back(Service::install(installed));
    return installed;
  }

 private:
  std::vector<std::shared_ptr<void>> owned_;
  // Declared after what they install, so they go first.
  std::vector<SlotHandle> handles_;
};

}  // namespace carom
