/*
 * Ties a component to its object and the world: enabling and routine calls are handed on to World,
 * outgoing messages to the GameObject. Incoming ones arrive from GameObject::deliver in
 * receiveMessage, which picks the handlers registered under that name. On a component without an
 * object, the name is empty, the transform null, and sends do nothing.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace carom {

// The message handlers one component registered, by name.
class MessageTable {
 public:
  // A list rather than a map, so one name can hold several handlers, run in the order they were
  // added.
  std::vector<std::pair<std::string, std::function<void(const std::any&)>>> handlers;
};

Component::Component() = default;
// Defined here because the unique_ptr can delete a MessageTable only where that type is complete.
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string detached;
  return gameObject_ ? gameObject_->name() : detached;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (gameObject_) World::get().refreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
  return World::get().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) { World::get().routines().stop(*this, handle); }

void Component::stopAllRoutines() { World::get().routines().stopAll(*this); }

void Component::addMessageHandler(std::string name, std::function<void(const std::any&)> handler) {
  if (!messages_) messages_ = std::make_unique<MessageTable>();
  messages_->handlers.emplace_back(std::move(name), std::move(handler));
}

bool Component::receiveMessage(std::string_view name, const std::any& argument) {
  if (!messages_ || destroying_) return false;
  // The handlers are copied out first: one that registers another handler may reallocate the table
  // while it is being walked.
  std::vector<std::function<void(const std::any&)>> matching;
  for (const auto& [handlerName, handler] : messages_->handlers) {
    if (handlerName == name) matching.push_back(handler);
  }
  const Ref<Component> self(this);
  for (const auto& handler : matching) {
    // An earlier handler may have destroyed this component, and the remaining ones would then run
    // on a dead object.
    if (!self) break;
    World::guarded(*this, "message handler", [&] { handler(argument); });
  }
  // Counts matching names, not successes: a handler that rejected the argument's type still makes
  // this true.
  return !matching.empty();
}

void Component::reportWrongArgument(std::string_view message, const Component& receiver) {
  Log::error("[" + receiver.typeName() + "] message " + std::string(message) + " has an argument of the wrong type",
             receiver.gameObject());
}

void Component::sendMessage(std::string_view name, std::any argument, SendMessageOptions options) const {
  if (gameObject_) gameObject_->sendMessage(name, std::move(argument), options);
}

void Component::sendMessageUpwards(std::string_view name, std::any argument, SendMessageOptions options) const {
  if (gameObject_) gameObject_->sendMessageUpwards(name, std::move(argument), options);
}

void Component::broadcastMessage(std::string_view name, std::any argument, SendMessageOptions options) const {
  if (gameObject_) gameObject_->broadcastMessage(name, std::move(argument), options);
}

bool Component::cloneInto(GameObject&) const { return false; }

std::string Component::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangled buffer comes from malloc and is ours to free, once name holds its copy; after a
  // failure it is null, which free accepts.
  std::free(demangled);
  // The 7 is the length of the prefix, so carom::Transform is logged as Transform.
  if (name.starts_with("carom::")) name.erase(0, 7);
  return name;
}

}  // namespace carom
