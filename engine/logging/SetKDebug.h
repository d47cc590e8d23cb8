#pragma once

#include "engine/logging/KDebug.h"
#include "platform/core/Component.h"

namespace carom {

// Sets the log level when it is created. Belongs in the start-up scene only: created later, it would
// override the level the build-time flags chose. The editor level is kept for tools and not applied.
class SetKDebug : public Component {
 public:
  explicit SetKDebug(KDebug::LogLevel buildTimeLogLevel = KDebug::LogLevel::None,
                     KDebug::LogLevel editorLogLevel = KDebug::LogLevel::None)
      : editorLogLevel(editorLogLevel), buildTimeLogLevel(buildTimeLogLevel) {}

  KDebug::LogLevel editorLogLevel;
  KDebug::LogLevel buildTimeLogLevel;

 protected:
  void awake() override { KDebug::SetLogLevel(buildTimeLogLevel); }
};

}  // namespace carom
