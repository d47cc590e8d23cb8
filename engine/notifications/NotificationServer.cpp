#include "engine/notifications/NotificationServer.h"

#include <algorithm>
#include <utility>

#include "platform/app/Application.h"

namespace carom {
namespace {

constexpr std::size_t kInitialNameRoom = 128;
constexpr std::size_t kInitialObserverRoom = 16;

bool ownedBy(const Notification& record, GameObject* owner) { return record.theObject.get() == owner; }

}  // namespace

NotificationServer& NotificationServer::instance() {
  static NotificationServer shared;
  return shared;
}

NotificationServer::NotificationServer() { notifications_.reserve(kInitialNameRoom); }

bool NotificationServer::running() { return Application::isPlaying(); }

void NotificationServer::addObserver(GameObject* owner, std::string_view name, Action action) {
  addObserver(owner, name, std::move(action), SimpleAction());
}

void NotificationServer::addObserver(GameObject* owner, std::string_view name, SimpleAction simpleAction) {
  addObserver(owner, name, Action(), std::move(simpleAction));
}

void NotificationServer::addObserver(GameObject* owner, std::string_view name, Action action,
                                     SimpleAction simpleAction) {
  if (!running() || owner == nullptr || name.empty()) return;
  auto found = notifications_.find(name);
  if (found != notifications_.end() && observerExistsInList(owner, *found->second)) {
    KDebug::LogError("[NotificationServer] Notification already exists: " + owner->name() + " " + std::string(name));
    return;
  }
  auto list = std::make_shared<ObserverList>();
  if (found != notifications_.end()) {
    list->reserve(found->second->size() + 1);
    // Records of destroyed owners are left behind here as well.
    for (const Notification& record : *found->second) {
      if (record.theObject) list->push_back(record);
    }
  } else {
    list->reserve(kInitialObserverRoom);
  }
  list->push_back(Notification{Ref<GameObject>(owner), std::move(action), std::move(simpleAction)});
  if (found != notifications_.end()) {
    found->second = std::move(list);
  } else {
    notifications_.emplace(std::string(name), std::move(list));
  }
}

void NotificationServer::removeObserver(GameObject* owner, std::string_view name) {
  if (!running() || owner == nullptr || name.empty()) return;
  auto found = notifications_.find(name);
  if (found == notifications_.end() || found->second->empty()) return;
  if (!observerExistsInList(owner, *found->second)) return;
  auto list = std::make_shared<ObserverList>();
  list->reserve(found->second->size());
  for (const Notification& record : *found->second) {
    if (record.theObject && !ownedBy(record, owner)) list->push_back(record);
  }
  found->second = std::move(list);
}

void NotificationServer::postNotification(std::string_view name, const std::any& payload) {
  if (!running() || name.empty()) return;
  const auto found = notifications_.find(name);
  if (found == notifications_.end() || found->second->empty()) return;
  const SharedList snapshot = found->second;
  bool sawDestroyedOwner = false;
  for (const Notification& record : *snapshot) {
    if (!record.theObject) {
      sawDestroyedOwner = true;
      continue;
    }
    record.send(payload);
  }
  if (sawDestroyedOwner) pruneDestroyedOwners(name);
}

void NotificationServer::pruneDestroyedOwners(std::string_view name) {
  auto found = notifications_.find(name);
  if (found == notifications_.end()) return;
  const ObserverList& current = *found->second;
  if (std::all_of(current.begin(), current.end(), [](const Notification& r) { return bool(r.theObject); })) return;
  auto list = std::make_shared<ObserverList>();
  list->reserve(current.size());
  for (const Notification& record : current) {
    if (record.theObject) list->push_back(record);
  }
  found->second = std::move(list);
}

bool NotificationServer::observerExistsInList(GameObject* owner, const ObserverList& list) const {
  if (!running() || owner == nullptr) return false;
  return std::any_of(list.begin(), list.end(), [&](const Notification& record) { return ownedBy(record, owner); });
}

NotificationServer::ObserverList NotificationServer::observersFor(std::string_view name) const {
  const auto found = notifications_.find(name);
  return found == notifications_.end() ? ObserverList() : *found->second;
}

void NotificationServer::clearAllNotifications() { notifications_.clear(); }

void NotificationServer::dumpListForNotification(std::string_view name) const {
  const auto found = notifications_.find(name);
  if (found == notifications_.end()) return;
  for (const Notification& record : *found->second) {
    GameObject* owner = record.theObject.get();
    KDebug::LogPink("############### " + (owner ? owner->name() : std::string("(destroyed)")) + " " +
                    std::string(name));
  }
}

}  // namespace carom
