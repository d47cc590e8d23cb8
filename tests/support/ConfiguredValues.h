#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/config/EnvironmentController.h"

namespace carom {

// Configuration values set for one test and removed again when it ends, however it ends.
class ConfiguredValues {
 public:
  ConfiguredValues(std::initializer_list<std::pair<std::string, std::string>> values) : values_(values) {
    for (const auto& [key, value] : values_) EnvironmentController::instance().addEnvironmentValueForKey(value, key);
  }
  ~ConfiguredValues() {
    for (const auto& entry : values_) EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, entry.first);
  }
  ConfiguredValues(const ConfiguredValues&) = delete;
  ConfiguredValues& operator=(const ConfiguredValues&) = delete;

 private:
  std::vector<std::pair<std::string, std::string>> values_;
};

}  // namespace carom
