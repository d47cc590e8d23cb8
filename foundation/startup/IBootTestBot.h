#pragma once

namespace carom {

// The test bot's side of the final boot step: arms the bot when it is enabled.
// A scene component implements it; the final boot step finds it at run time.
class IBootTestBot {
 public:
  virtual ~IBootTestBot() = default;
  virtual void tryStartTestbot() = 0;
};

}  // namespace carom
