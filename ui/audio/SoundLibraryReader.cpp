/*
 * Parses the sound library's JSON and appends what it finds to the library's two lists. read()
 * walks the entries, readCompound() reads a compound's nested events through readEvent(), and
 * curve() turns a number or a pair into a curve. A missing field takes a default, while a key,
 * group or flag of the wrong JSON type throws and costs the whole entry. The lookup maps are not
 * touched here, so SoundLibrary::buildMaps() has to follow.
 */
#include "ui/audio/SoundLibraryReader.h"

#include <nlohmann/json.hpp>

#include "engine/logging/KDebug.h"
#include "platform/audio/SoundBank.h"
#include "ui/audio/SoundLibrary.h"

namespace carom {
namespace {

using Json = nlohmann::json;

// A value that is neither a number nor a pair of numbers is logged and replaced by the fallback,
// so a bad curve does not cost the event.
AnimationCurve curve(const Json& entry, const char* field, float fallback) {
  const auto found = entry.find(field);
  if (found == entry.end()) return SoundEvent::constant(fallback);
  if (found->is_number()) return SoundEvent::constant(found->get<float>());
  if (found->is_array() && found->size() == 2 && (*found)[0].is_number() && (*found)[1].is_number()) {
    const float from = (*found)[0].get<float>();
    const float to = (*found)[1].get<float>();
    // Both keys carry the slope to - from, the rise over the 0 to 1 span, which makes the curve a
    // straight line: [0.95, 1.05] has slope 0.1 and reads 1.0 halfway.
    return AnimationCurve({{0.0f, from, to - from, to - from}, {1.0f, to, to - from, to - from}});
  }
  KDebug::LogWarning(std::string("[SoundLibrary] ") + field + " of " + entry.value("key", "?") +
                     " is neither a number nor [from, to]");
  return SoundEvent::constant(fallback);
}

SoundEvent readEvent(const Json& entry, const SoundBank& clips, const std::string& defaultKey) {
  SoundEvent event;
  event.eventKey = entry.value("key", defaultKey);
  event.pitch = curve(entry, "pitch", 1.0f);
  event.volume = curve(entry, "volume", 1.0f);
  event.pan = curve(entry, "pan", 0.0f);
  event.mixingGroup = entry.value("group", std::string("Effects"));
  event.loops = entry.value("loops", false);
  event.startAtRandomTime = entry.value("startAtRandomTime", false);
  for (const Json& name : entry.value("clips", Json::array())) {
    // A name that is not a string counts as unknown; calling get<std::string>() on it would throw
    // and drop the whole event.
    auto clip = name.is_string() ? clips.clip(name.get<std::string>()) : nullptr;
    if (!clip) {
      KDebug::LogWarning("[SoundLibrary] " + event.eventKey + " names an unknown clip " + name.dump());
      // Only this clip is left out. An event whose clips are all unknown is still returned, with
      // an empty list.
      continue;
    }
    event.clipList.push_back(std::move(clip));
  }
  return event;
}

CompoundSoundEvent readCompound(const Json& entry, const SoundBank& clips) {
  CompoundSoundEvent compound;
  compound.eventKey = entry.value("key", compound.eventKey);
  compound.minimumTimeDelay = entry.value("minimumTimeDelay", compound.minimumTimeDelay);
  compound.maximumTimeDelay = entry.value("maximumTimeDelay", compound.maximumTimeDelay);
  if (entry.contains("backgroundLoop")) {
    // Needs the compound's key read first: without a key of its own, the loop of ambient_meadow
    // becomes ambient_meadow_BackgroundLoop, whose lower-cased form SoundSourcePool::isCullable()
    // spares.
    compound.backgroundLoop = readEvent(entry.at("backgroundLoop"), clips, compound.eventKey + "_BackgroundLoop");
  }
  if (entry.contains("randomEvents")) {
    compound.randomEvents = readEvent(entry.at("randomEvents"), clips, compound.eventKey + "_RandomSounds");
  }
  return compound;
}

}  // namespace

void SoundLibraryReader::read(std::string_view json, const SoundBank& clips, SoundLibrary& library) {
  // With exceptions off, broken syntax yields a discarded value, which is not an object either, so
  // the one check below covers both cases.
  const Json document = Json::parse(json, nullptr, false);
  if (!document.is_object()) {
    KDebug::LogError("[SoundLibrary] The sound library is not a JSON object; the game stays silent");
    return;
  }
  for (const Json& entry : document.value("events", Json::array())) {
    // Caught per entry, so a wrongly typed field loses that entry and the loop goes on.
    try {
      library.soundEvents.push_back(readEvent(entry, clips, "NewEvent"));
    } catch (const Json::exception& error) {
      KDebug::LogWarning("[SoundLibrary] Skipped event " + entry.dump() + ": " + error.what());
    }
  }
  for (const Json& entry : document.value("compoundEvents", Json::array())) {
    try {
      library.compoundSoundEvents.push_back(readCompound(entry, clips));
    } catch (const Json::exception& error) {
      KDebug::LogWarning("[SoundLibrary] Skipped compound event " + entry.dump() + ": " + error.what());
    }
  }
}

}  // namespace carom
