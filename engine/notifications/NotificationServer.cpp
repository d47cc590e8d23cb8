/*
 * Keeps one ordered list of registrations per name and calls them when that name is posted.
 * Registrations enter through add, which gives each a rising serial, and leave by owner, by serial
 * or when their owner is found destroyed. Lists are shared and copied on write: a post walks the
 * list it started with while callbacks change the map's current one. The change counter tells the
 * walk when it must look a record up again before calling it.
 */
#include "engine/notifications/NotificationServer.h"

#include <algorithm>
#include <utility>

#include "platform/app/Application.h"

namespace carom {
namespace {

constexpr std::size_t kInitialNameRoom = 128;
constexpr std::size_t kInitialObserverRoom = 16;

// Callers rule out a null owner first.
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
  add(owner, name, std::move(action), std::move(simpleAction));
}

NotificationSubscription NotificationServer::subscribe(GameObject* owner, std::string_view name, Action action) {
  return subscribe(owner, name, std::move(action), SimpleAction());
}

NotificationSubscription NotificationServer::subscribe(GameObject* owner, std::string_view name,
                                                       SimpleAction simpleAction) {
  return subscribe(owner, name, Action(), std::move(simpleAction));
}

NotificationSubscription NotificationServer::subscribe(GameObject* owner, std::string_view name, Action action,
                                                       SimpleAction simpleAction) {
  const std::uint64_t serial = add(owner, name, std::move(action), std::move(simpleAction));
  // Serial 0 marks a refusal, so a refused caller gets a handle that removes nothing.
  return serial == 0 ? NotificationSubscription() : NotificationSubscription(*this, name, serial);
}

std::uint64_t NotificationServer::add(GameObject* owner, std::string_view name, Action action,
                                      SimpleAction simpleAction) {
  // Refusals come before the map is touched, so they leave no empty list behind.
  if (!running() || owner == nullptr || name.empty()) return 0;
  auto found = notifications_.find(name);
  if (found == notifications_.end()) {
    auto list = std::make_shared<ObserverList>();
    list->reserve(kInitialObserverRoom);
    found = notifications_.emplace(std::string(name), std::move(list)).first;
  } else if (observerExistsInList(owner, *found->second)) {
    KDebug::LogError("[NotificationServer] Notification already exists: " + owner->name() + " " + std::string(name));
    return 0;
  }
  // Incrementing first makes 1 the lowest serial, which leaves 0 free to mean refused. Appending
  // in serial order keeps each list sorted, as stillRegistered needs.
  const std::uint64_t serial = ++lastSerial_;
  writable(found->second)
      .push_back(Notification{Ref<GameObject>(owner), std::move(action), std::move(simpleAction), serial});
  return serial;
}

void NotificationServer::removeObserver(GameObject* owner, std::string_view name) {
  if (!running() || owner == nullptr || name.empty()) return;
  auto found = notifications_.find(name);
  // Checked before writable, so a removal that matches nothing neither copies the list nor counts
  // as a change. A list that becomes empty stays in the map for later registrations.
  if (found == notifications_.end() || !observerExistsInList(owner, *found->second)) return;
  std::erase_if(writable(found->second), [&](const Notification& record) { return ownedBy(record, owner); });
}

// Does not ask running(), so handles can still remove their record after the game has stopped.
void NotificationServer::removeSubscription(std::string_view name, std::uint64_t serial) {
  auto found = notifications_.find(name);
  if (found == notifications_.end() || !stillRegistered(name, serial)) return;
  std::erase_if(writable(found->second), [&](const Notification& record) { return record.serial == serial; });
}

bool NotificationServer::stillRegistered(std::string_view name, std::uint64_t serial) const {
  const auto found = notifications_.find(name);
  if (found == notifications_.end()) return false;
  // Records are appended with rising serials and removals keep the order.
  const ObserverList& list = *found->second;
  // With serials 2, 5, 9, a search for 5 stops on 5, while a search for 6 stops on 9 and the
  // comparison below rejects it.
  const auto at = std::lower_bound(list.begin(), list.end(), serial,
                                   [](const Notification& record, std::uint64_t s) { return record.serial < s; });
  return at != list.end() && at->serial == serial;
}

// The text behind name must stay valid until the post returns, because it is read again after
// callbacks have run.
void NotificationServer::postNotification(std::string_view name, const std::any& payload) {
  if (!running() || name.empty()) return;
  const auto found = notifications_.find(name);
  if (found == notifications_.end() || found->second->empty()) return;
  // The second reference makes writable copy the list, so additions and removals in callbacks
  // cannot disturb this loop or destroy the callback being run.
  const SharedList snapshot = found->second;
  const std::uint64_t changesBefore = changes_;
  bool sawDestroyedOwner = false;
  for (const Notification& record : *snapshot) {
    if (!record.theObject) {
      sawDestroyedOwner = true;
      continue;
    }
    // The counter covers all names, so a change elsewhere only costs a lookup; without changes no
    // lookup is made.
    if (changes_ != changesBefore && !stillRegistered(name, record.serial)) continue;
    record.send(payload);
  }
  // Pruning waits until the loop is over and then works on the current list, not the snapshot.
  if (sawDestroyedOwner) pruneDestroyedOwners(name);
}

NotificationServer::ObserverList& NotificationServer::writable(SharedList& list) {
  ++changes_;
  // A count of 1 means only the map holds the list, which can then be edited in place. With a post
  // under way the map's entry is replaced by a copy and the post keeps the old list.
  if (list.use_count() > 1) list = std::make_shared<ObserverList>(*list);
  return *list;
}

void NotificationServer::pruneDestroyedOwners(std::string_view name) {
  auto found = notifications_.find(name);
  if (found == notifications_.end()) return;
  const ObserverList& current = *found->second;
  // Callbacks may already have pruned or replaced the list; checking first avoids a needless copy
  // and change count.
  if (std::all_of(current.begin(), current.end(), [](const Notification& r) { return bool(r.theObject); })) return;
  std::erase_if(writable(found->second), [](const Notification& record) { return !record.theObject; });
}

bool NotificationServer::observerExistsInList(GameObject* owner, const ObserverList& list) const {
  if (!running() || owner == nullptr) return false;
  return std::any_of(list.begin(), list.end(), [&](const Notification& record) { return ownedBy(record, owner); });
}

NotificationServer::ObserverList NotificationServer::observersFor(std::string_view name) const {
  const auto found = notifications_.find(name);
  return found == notifications_.end() ? ObserverList() : *found->second;
}

void NotificationServer::clearAllNotifications() {
  // Makes a post in progress look up its remaining records, which are then not found and not
  // called. Serials are not restarted, so an older handle cannot match a later registration.
  ++changes_;
  notifications_.clear();
}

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
