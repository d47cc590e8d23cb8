#pragma once

#include <string>

namespace carom {

// A product the catalogue registered with the biller: its lower-cased catalogue id and kind.
struct KIAPProduct {
  std::string storeID;
  bool consumable = true;
};

}  // namespace carom
