#pragma once

namespace carom {

class Command;

// The configuration commands every game on this engine has: running another block, setting keys
// (plainly, per target store, only in the China mode, with a prefix), clearing the key caches,
// posting a notification and the dice. Registered right before the "bootstrap" block runs.
class SharedCommands {
 public:
  static void registerSharedCommands();
  // True when the line has at least minArgs fields, name included; otherwise "Syntax error".
  static bool checkArgCount(Command& theCommand, int minArgs);

 private:
  static void run(Command& theCommand);
  static void setArgs(Command& theCommand);
  static void setExternalURL(Command& theCommand);
  static void setEnv(Command& theCommand);
  static void setConfigChina(Command& theCommand);
  static void setChinaOverride(Command& theCommand);
  static void setPrefixed(Command& theCommand, const char* prefix);
  static void postNotification(Command& theCommand);
};

}  // namespace carom
