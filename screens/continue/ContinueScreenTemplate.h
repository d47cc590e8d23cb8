#pragma once

namespace carom {

// The recipe of the continue screen ("ContinuePanel").
class ContinueScreenTemplate {
 public:
  static void registerAll();
};

}  // namespace carom
