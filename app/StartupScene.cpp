#include "app/StartupScene.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

class StartupReporter : public Component {
 protected:
  void start() override { Log::info("[Startup] start-up scene running"); }
};

}  // namespace

void buildStartupScene(Scene) { GameObject::create("Startup")->addComponent<StartupReporter>(); }

}  // namespace carom
