/*
 * Keeps the map chests defined by commands and the chats loaded from assets, and finds the one
 * that belongs to a level on the current map. bootstrap registers the chest command, and
 * bootstrapDidComplete starts loading the two chat lists, which stay empty until their assets
 * arrive. The static entry points go through instance() and do nothing, or answer false, when
 * there is no controller. Chest lookups share a single holder that each successful lookup refills,
 * while each chat has a holder of its own.
 */
#include "meta/narrative/NarrativeController.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/analytics/EconomyAnalytics.h"
#include "economy/rewards/ChestReveal.h"
#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateFlags.h"
#include "meta/map/MapController.h"
#include "meta/map/MapEvents.h"
#include "meta/narrative/NarrativeChatHolder.h"
#include "meta/narrative/NarrativeChatList.h"
#include "meta/narrative/NarrativeChatPanel.h"
#include "meta/narrative/NarrativeChestHolder.h"
#include "meta/narrative/NarrativeMapAnswers.h"
#include "meta/narrative/ReservedStateKeys.h"
#include "platform/core/GameObject.h"

namespace carom {
namespace {

constexpr const char* kLog = "[NarrativeController] ";

std::optional<std::string> currentMapID() {
  const MapController* map = MapController::instance();
  return map ? map->mapID() : std::nullopt;
}

// An empty id and none both name the main map.
bool sameMap(const std::string& chestMap, const std::optional<std::string>& mapID) {
  return chestMap == mapID.value_or("");
}

// Splits on single spaces and skips empty pieces, so doubled, leading or trailing spaces add
// nothing. For "a  b" the first pass adds "a", the second finds an empty piece at index 2, and the
// third takes "b" up to the end of the text.
void appendWords(std::vector<std::string>& rewards, std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) rewards.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Gives null for an index outside the list, negative ones included, instead of failing.
NarrativeChatHolder* entryAt(const std::vector<Ref<NarrativeChatHolder>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

NarrativeController::NarrativeController() : mapAnswers_(std::make_unique<NarrativeMapAnswers>()) {}

// Defined here because a unique_ptr needs the complete type to delete what it owns, and
// NarrativeMapAnswers is included above.
NarrativeController::~NarrativeController() = default;

void NarrativeController::awake() {
  SingletonComponent::awake();
  // Without a holder assigned beforehand the controller makes its own, since mapChestForLevel
  // finds nothing without one.
  if (!chestNarrativeHolderTemplate)
    chestNarrativeHolderTemplate = Ref<NarrativeChestHolder>(gameObject()->addComponent<NarrativeChestHolder>());
  mapAnswersSlot_ = MapNarrative::install(*mapAnswers_);
}

// The installed answers belong to this component, so the slot is released before they are
// destroyed with it.
void NarrativeController::onDestroy() { mapAnswersSlot_.reset(); }

void NarrativeController::bootstrap() {
  CommandDispatch::dispatcher().registerFunction(MapChestMeta::kDefineCommand,
                                                 [this](Command& line) { defineMapChestLine(line); });
}

void NarrativeController::defineMapChestLine(const Command& line) { defineMapChest(MapChestMeta(line, std::string())); }

// Adds a chest under its id and returns whether it was accepted. The id doubles as the player
// state key for the seen mark, so a reserved id would let a chest's mark overwrite one of the
// game's own values.
bool NarrativeController::defineMapChest(const MapChestMeta& chest) {
  if (chest.chestID.empty() || ReservedStateKeys::isReserved(chest.chestID)) {
    KDebug::LogError(std::string(kLog) + "Refused the map chest '" + chest.chestID + "' after level " +
                     std::to_string(chest.levelNumber) + ": its id names one of the game's own state keys");
    return false;
  }
  mapChests.Add(std::make_shared<const MapChestMeta>(chest), chest.chestID);
  return true;
}

// Fills the shared holder with the first chest that matches both level and map. The result is
// valid until the next successful lookup, which overwrites it, so a caller that needs the data for
// longer has to copy it.
NarrativeChestHolder* NarrativeController::mapChestForLevel(int level, const std::optional<std::string>& mapID) {
  NarrativeChestHolder* holder = chestNarrativeHolderTemplate.get();
  if (holder == nullptr) return nullptr;
  for (const auto& chest : mapChests) {
    if (chest->levelNumber != level || !sameMap(chest->mapID, mapID)) continue;
    holder->setChestInfo(*chest);
    return holder;
  }
  return nullptr;
}

// When this returns false, complete has not been called and will not be; the caller carries on by
// itself.
bool NarrativeController::tryAwardChestForLevel(int levelNumber, std::function<void()> complete) {
  NarrativeController* narrative = instance();
  return narrative != nullptr && narrative->awardChest(levelNumber, std::move(complete));
}

// Returns true once a reveal has been requested, and complete then runs when that reveal closes. A
// missing chest, one already seen or one without rewards gives false.
bool NarrativeController::awardChest(int levelNumber, std::function<void()> complete) {
  const auto mapID = currentMapID();
  NarrativeChestHolder* holder = mapChestForLevel(levelNumber, mapID);
  KDebug::LogYellow("tryAwardChestForLevel");
  if (holder == nullptr || holder->narrativeHasBeenSeen()) return false;
  // Marked before the rewards are looked at, so a chest can never pay twice.
  holder->markNarrativeAsSeen();
  // A copy, because the holder is shared and another lookup could refill it while the values are
  // still needed below.
  const MapChestMeta chest = holder->chestInfo;
  std::vector<std::string> rewards;
  if (chest.coinsToAward > 0) rewards.push_back("coins:" + std::to_string(chest.coinsToAward));
  // Chests on an event map also pay the base rewards from the configuration, placed between the
  // coins and the chest's own extras. On the main map, 50 coins and extras of "a:1 b:2" give
  // "coins:50", "a:1" and "b:2".
  if (mapID && !mapID->empty() && !AsciiCase::equal(*mapID, "main"))
    appendWords(rewards, EnvironmentController::instance().stringForKey(kEventBaseRewardsKey));
  appendWords(rewards, chest.otherRewards);
  if (rewards.empty()) {
    KDebug::LogError(std::string(kLog) + "Map chest for level '" + std::to_string(levelNumber) +
                     "' has no reward set in config");
    // The seen mark stands and is saved even though nothing is paid, so this chest is not tried
    // again.
    GameStateController::save();
    return false;
  }
  const auto eventId = MapEvents::current().currentEventId();
  // The event box needs a running event whose id equals the chest's map; any other case gets the
  // map box.
  const BoxType box = eventId && chest.mapID == *eventId ? BoxType::eventChest : BoxType::map;
  // The reveal grants as it opens: saved now, the mark and the grant reach the disk together, and
  // saved again once it closes, for a reveal that had to wait its turn behind another.
  ChestReveal::current().showChestOpen(rewards, chest.chestID, box, [complete = std::move(complete)] {
    GameStateController::save();
    if (complete) complete();
  });
  GameStateController::save();
  // Logs the chest's own coins and extras; base rewards added for an event map are not part of
  // this record.
  EconomyAnalytics::current().logEventChestReward("progression", chest.coinsToAward, chest.otherRewards);
  return true;
}

void NarrativeController::bootstrapDidComplete() {
  loadChats(chatNarrativesProxy, false);
  loadChats(chatNarrativesForEventsProxy, true);
}

// The load finishes later, so the callback checks through a Ref that the controller still exists
// and that a list was produced. A proxy without an asset is skipped and its list stays empty.
void NarrativeController::loadChats(const AssetProxy& proxy, bool forEvents) {
  if (!proxy.HasAsset()) return;
  proxy.LoadAssetAsync<NarrativeChatList>(true, [self = Ref<NarrativeController>(this), forEvents](
                                                    std::shared_ptr<NarrativeChatList> list) {
    NarrativeController* narrative = self.get();
    if (narrative != nullptr && list) narrative->addChats(*list, forEvents);
  });
}

// Turns each entry into a child object with its own holder and appends it, keeping the file's
// order. That order matters because lookups return the first match.
void NarrativeController::addChats(const NarrativeChatList& list, bool forEvents) {
  auto& chats = forEvents ? chatNarrativesForEvents : chatNarratives;
  for (const NarrativeChatList::Chat& chat : list.chats) {
    // The object's name is more than a label: narrativeChatForEventStart compares it with the
    // event's start narrative name.
    GameObject* object = GameObject::create(chat.name, transform());
    auto* holder = object->addComponent<NarrativeChatHolder>();
    holder->levelNumber = chat.levelNumber;
    holder->avatarIcon = chat.avatarIcon;
    holder->characterLocPrefix = chat.characterLocPrefix;
    holder->secondCharacterPrefix = chat.secondCharacterPrefix;
    holder->useAlternativeTitleKeys = chat.useAlternativeTitleKeys;
    holder->altCharacterLocPrefix = chat.altCharacterLocPrefix;
    holder->chatMessages = chat.messages;
    chats.emplace_back(holder);
  }
}

// A non-empty map id sends the lookup to the event chats, while no id or an empty one searches the
// main list by level number. A missing entry is logged and ends the search, so entries after it
// are not considered.
NarrativeChatHolder* NarrativeController::narrativeChatForLevel(int theLevel, const std::optional<std::string>& map) const {
  if (map && !map->empty()) return narrativeChatForEventStart(theLevel);
  for (std::size_t i = 0; i < chatNarratives.size(); ++i) {
    NarrativeChatHolder* holder = chatNarratives[i].get();
    if (holder == nullptr) {
      KDebug::LogError(std::string(kLog) + "Missing 'Narrative Chat Holder' object in the 'Chat Narratives' list at index " +
                       std::to_string(i));
      return nullptr;
    }
    if (holder->levelNumber == theLevel) return holder;
  }
  return nullptr;
}

// Needs a running event that names a start narrative. Level and name must both match, with letter
// case ignored in the name, so chats of different events may share a level number.
NarrativeChatHolder* NarrativeController::narrativeChatForEventStart(int theLevel) const {
  MapEvents& events = MapEvents::current();
  if (!events.currentEventId()) return nullptr;
  const auto startName = events.currentEventStartNarrativeName();
  if (!startName || startName->empty()) return nullptr;
  for (std::size_t i = 0; i < chatNarrativesForEvents.size(); ++i) {
    NarrativeChatHolder* holder = chatNarrativesForEvents[i].get();
    if (holder == nullptr) {
      KDebug::LogError(std::string(kLog) +
                       "Missing 'Narrative Chat Holder' object in the 'Chat Narratives For Events' list at index " +
                       std::to_string(i));
      return nullptr;
    }
    if (holder->levelNumber == theLevel && AsciiCase::equal(holder->gameObject()->name(), *startName)) return holder;
  }
  return nullptr;
}

// Opens the level's chat and passes complete on to the panel, which runs it after the closing tap.
// If no chat is found, nothing opens and complete is not called.
void NarrativeController::showNarrativeChat(int levelNumber, std::function<void()> complete) {
  KDebug::LogOrange("looking up narrative chat for level: " + std::to_string(levelNumber));
  const NarrativeController* narrative = instance();
  NarrativeChatHolder* chat = narrative ? narrative->narrativeChatForLevel(levelNumber, currentMapID()) : nullptr;
  if (chat == nullptr) {
    KDebug::LogOrange("showNarrativeChat " + std::to_string(levelNumber) + " is null for some reason?");
    return;
  }
  NarrativeChatPanel::showNarrative(chat, std::move(complete));
}

// False covers both a chat not yet seen and a level without a chat, so the answer alone does not
// prove that there is one to show.
bool NarrativeController::hasNarrativeBeenSeen(int levelNumber) {
  const NarrativeController* narrative = instance();
  const NarrativeChatHolder* chat = narrative ? narrative->narrativeChatForLevel(levelNumber, currentMapID()) : nullptr;
  return chat != nullptr && chat->hasNarrativeBeenSeen();
}

NarrativeChatHolder* NarrativeController::narrativeChatAtIndex(int index) const { return entryAt(chatNarratives, index); }

NarrativeChatHolder* NarrativeController::narrativeChatForEventAtIndex(int index) const {
  return entryAt(chatNarrativesForEvents, index);
}

// Created on first use and then kept, so later calls share the same flags until clearState drops
// them.
GameStateFlags& NarrativeController::callouts() {
  if (!calloutsUnlocked_) calloutsUnlocked_ = std::make_unique<GameStateFlags>(std::string(kCalloutsKey));
  return *calloutsUnlocked_;
}

bool NarrativeController::calloutUnlocked(int theType) { return callouts().flagIsSet(theType); }

// Changes the flag and saves straight away; lockCallout does the same to clear it.
void NarrativeController::unlockCallout(int theType) {
  callouts().setFlag(theType, true);
  callouts().save();
}

void NarrativeController::lockCallout(int theType) {
  callouts().setFlag(theType, false);
  callouts().save();
}

// Marks the level's chat and chest as seen without playing the chat or paying the chest. The two
// are handled independently, so a level may have either one, both or neither.
void NarrativeController::debugTryMarkNarrativeItemsAsDone(int levelNumber) {
  NarrativeController* narrative = instance();
  // A configuration line alone never switches a developer tool on in a release build.
  if (narrative == nullptr || !developmentBuild || !EnvironmentController::instance().boolForKey(kDebugButtonsKey, false))
    return;
  const auto mapID = currentMapID();
  if (NarrativeChatHolder* chat = narrative->narrativeChatForLevel(levelNumber, mapID); chat && !chat->hasNarrativeBeenSeen())
    chat->markNarrativeAsSeen();
  if (NarrativeChestHolder* chest = narrative->mapChestForLevel(levelNumber, mapID); chest && !chest->narrativeHasBeenSeen())
    chest->markNarrativeAsSeen();
}

// Clears the seen state of chats in both lists and of the defined chests, then the callouts. Chats
// whose assets have not been loaded yet are not in the lists and so are not reached.
void NarrativeController::clearState() {
  for (const auto* list : {&chatNarratives, &chatNarrativesForEvents}) {
    for (const Ref<NarrativeChatHolder>& chat : *list) {
      if (NarrativeChatHolder* holder = chat.get()) holder->clearState();
    }
  }
  for (const auto& chest : mapChests) chest->clearState();
  GameStateController::removePlayerKey(kCalloutsKey);
  // The cached flags must go along with the stored key, or callouts() would keep answering with
  // the old values.
  calloutsUnlocked_.reset();
}

}  // namespace carom
