/*
 * Keeps the current language's texts in one table and answers lookups from it, recording the keys
 * that miss. Booting registers the configuration commands and starts an asynchronous load. When
 * the library arrives, useLibrary picks the language, runs the patch lines and starts glyph
 * precaching. Each change of language goes through setLanguage, which rebuilds the table from the
 * language's file with the stored patches on top. Patches are kept apart from the table because
 * every reload clears it.
 */
#include "ui/localization/LocalizationController.h"

#include <algorithm>
#include <utility>

#include "engine/assets/TextAsset.h"
#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/logging/ContentWarnings.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Preferences.h"
#include "platform/device/SystemInfo.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/GlyphPreparer.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"
#include "ui/localization/LanguageFileReader.h"
#include "ui/localization/LocalizationLibrary.h"
#include "ui/localization/LocalizationLibraryReader.h"
#include "ui/localization/StandardReplacements.h"

namespace carom {
namespace {

// Belongs to the process and not to a controller, so that misses before a controller exists are
// recorded too.
std::vector<std::string>& unfound() {
  static std::vector<std::string> keys;
  return keys;
}

LocalizationController::LanguageReporter& reporter() {
  static LocalizationController::LanguageReporter installed;
  return installed;
}

std::string listText(const std::vector<std::string>& list) {
  std::string text = "[";
  for (std::size_t i = 0; i < list.size(); ++i) text += (i ? ",\"" : "\"") + list[i] + "\"";
  return text + "]";
}

std::string memberText(Language language) { return std::string(Languages::memberName(language)); }

}  // namespace

void LocalizationController::setLanguageReporter(LanguageReporter newReporter) { reporter() = std::move(newReporter); }

const std::vector<std::string>& LocalizationController::unfoundKeys() { return unfound(); }

std::optional<std::string> LocalizationController::stringForKey(std::optional<std::string_view> key) {
  if (!key) return std::string("NULL KEY");
  LocalizationController* controller = instance();
  if (controller != nullptr) {
    const auto found = controller->currentLanguageDictionary.find(*key);
    if (found != controller->currentLanguageDictionary.end())
      return StandardReplacements::apply(controller->currentLanguage, found->second);
  }
  // Lower-casing makes spellings of one key count as a single miss: "Menu_Play" is recorded as
  // "menu_play", and a later "MENU_PLAY" finds it there and logs nothing, yet still answers
  // "menu_play".
  std::string lower = AsciiCase::toLower(*key);
  std::vector<std::string>& keys = unfound();
  if (std::find(keys.begin(), keys.end(), lower) == keys.end()) {
    keys.push_back(lower);
    const std::string language = controller ? memberText(controller->currentLanguage) : std::string();
    ContentWarnings::warnOnce("text key " + lower, "[LocalizationController] No text for the key '" + lower +
                                                       "' in language '" + language + "'");
    // The error lists every key missed so far, not just the new one, so the last such line in a
    // log is the complete list. Without a controller there is no flag to ask, and the error is
    // logged.
    if (controller == nullptr || controller->unfoundLogsError)
      KDebug::LogError("[LocalizationController] Unfound keys in language '" + language + "': " + listText(keys));
  }
  if (controller != nullptr && !controller->unfoundReturnsKey) return std::nullopt;
  return lower;
}

std::optional<std::string> LocalizationController::stringForKeyInLanguage(std::string_view key, Language language) {
  LocalizationController* controller = instance();
  return controller ? controller->stringInLanguage(key, language) : std::nullopt;
}

std::optional<std::string> LocalizationController::stringInLanguage(std::string_view key, Language language) {
  if (!languageIsSupported(language)) return std::nullopt;
  LanguageTable table;
  // Loads into a local table, so the current language's texts stay as they are. A supported
  // language without a file of its own answers from the library's first file, with its own patches
  // on top.
  loadLanguage(language, table);
  const auto found = table.find(key);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> LocalizationController::currentFont() {
  const LocalizationController* controller = instance();
  return controller ? controller->currentLanguageFont() : std::nullopt;
}

std::optional<std::string> LocalizationController::currentLanguageFont() const {
  const LocalizationLibrary* library = library_.get();
  if (library == nullptr) return std::nullopt;
  // An entry whose font is an empty string still counts as found, so the fallback font serves just
  // the languages that have no entry.
  if (const std::string* font = fontFor(currentLanguage)) return *font;
  return library->fallbackFont;
}

// The pointer leads into fontMap_, which useLibrary clears and refills, so callers copy the font
// and do not keep the pointer.
const std::string* LocalizationController::fontFor(Language language) const {
  const auto found = fontMap_.find(Languages::memberName(language));
  return found == fontMap_.end() ? nullptr : &found->second;
}

LocalizedLanguageDirection LocalizationController::layoutDirection() {
  const LocalizationController* controller = instance();
  return controller ? controller->fontDirection : LocalizedLanguageDirection::LeftToRight;
}

std::string LocalizationController::standardReplacements(std::string text) {
  const LocalizationController* controller = instance();
  return StandardReplacements::apply(controller ? controller->currentLanguage : Language::English, std::move(text));
}

void LocalizationController::setLanguage(Language language, bool setByUser) {
  KDebug::Log("[LocalizationController] SET LANGUAGE: " + memberText(language));
  // The precaching routine walks the table that is about to be rebuilt, so it is stopped first.
  stopPrecaching();
  Preferences& preferences = Preferences::device();
  // Has to run before currentLanguage is overwritten below. Going from English to Japanese stores
  // English here and Japanese as the current language; setting the same language twice stores it
  // under both keys.
  preferences.setString(PreviousLanguageKey, memberText(currentLanguage));
  currentLanguage = language;
  preferences.setString(CurrentLanguageKey, memberText(language));
  loadLanguage(language, currentLanguageDictionary);
  languageHasBeenSet_ = true;
  fontDirection =
      language == Language::Arabic ? LocalizedLanguageDirection::RightToLeft : LocalizedLanguageDirection::LeftToRight;
  // Posted once the table and the direction are in place, so an observer that looks its texts up
  // again gets the new language.
  NotificationServer::instance().postNotification(kLanguageDidUpdate);
  if (setByUser) {
    if (reporter())
      reporter()(memberText(language));
    else
      KDebug::LogWarning("[LocalizationController] No analytics to report the language change to");
  }
}

void LocalizationController::loadLanguage(Language language, LanguageTable& table) {
  const bool supported = languageIsSupported(language);
  KDebug::Log("loadLanguage " + memberText(language) + " " + (supported ? "True" : "False"));
  // Returns before the table is cleared: an unsupported language leaves the caller's table as it
  // was.
  if (!supported) return;
  table.clear();
  LocalizationLibrary* library = library_.get();
  // Without a library the table stays empty and takes no patches either. They wait in
  // languagePatches_ until useLibrary triggers the next load.
  if (library == nullptr || library->jsonFiles.empty()) return;
  const auto file = std::find_if(library->jsonFiles.begin(), library->jsonFiles.end(),
                                 [language](const JSONForLanguage& entry) { return entry.language == language; });
  const JSONForLanguage* entry = file == library->jsonFiles.end() ? nullptr : &*file;
  if (entry == nullptr) {
    KDebug::LogError("[LocalizationController] CANNOT FIND A FILE FOR LANGUAGE '" + memberText(language) +
                     "', FALLING BACK TO FIRST LANGUAGE IN LIST");
    entry = &library->jsonFiles.front();
  }
  // An unparsable file leaves the table empty, since it was cleared above, and the patches then
  // become its whole content.
  LanguageFileReader::readInto(entry->jsonFile, table);
  // Patches go in after the file so that they win over its texts. They are looked up by the
  // language asked for, even when the fallback file was read.
  for (const auto& [key, patches] : languagePatches_) {
    const auto patch = patches.find(language);
    if (patch != patches.end()) table.insert_or_assign(key, patch->second);
  }
}

Language LocalizationController::getSupportedSystemLanguage() const {
  const Language system = Languages::asSystemLanguage(Languages::fromSystemCode(SystemInfo::systemLanguage()));
  if (languageIsSupported(system)) return system;
  // With supportedLanguages holding English alone, a device in another language ends up here with
  // English. The order of the list therefore matters: its first entry is the default.
  return supportedLanguages.empty() ? Language::English : supportedLanguages.front();
}

void LocalizationController::loadSystemLanguage() { setLanguage(getSupportedSystemLanguage(), false); }

bool LocalizationController::isCurrentLanguageChinese() const {
  return currentLanguage == Language::Chinese || currentLanguage == Language::ChineseSimplified ||
         currentLanguage == Language::ChineseTraditional;
}

bool LocalizationController::languageIsSupported(Language language) const {
  return std::find(supportedLanguages.begin(), supportedLanguages.end(), language) != supportedLanguages.end();
}

void LocalizationController::bootstrap(BootCompletion completion) {
  CommandDispatch& dispatch = CommandDispatch::dispatcher();
  // The registered handlers may run after the controller is gone, so each one asks self again at
  // that moment and does nothing when it is empty.
  const Ref<LocalizationController> self(this);
  dispatch.registerFunction("defineLanguagePatch", [self](Command& line) {
    if (LocalizationController* controller = self.get()) controller->defineLanguagePatch(line);
  });
  dispatch.registerFunction("addLanguageSupport", [self](Command& line) {
    if (LocalizationController* controller = self.get()) controller->addLanguageSupport(line);
  });
  // Comes after the registrations because the library's arrival runs the "languagePatches" block,
  // whose lines may use these commands. The first pass completes without waiting for the load.
  loadLibrary();
  completion();
}

void LocalizationController::bootstrapDidComplete(BootCompletion completion) {
  if (library_) {
    completion();
    return;
  }
  startRoutine(waitForLibrary(std::move(completion)));
}

// Checks once a frame and calls the completion in either case, library or timeout, so a library
// that does not come delays the boot by about two seconds but does not stop it.
Routine LocalizationController::waitForLibrary(BootCompletion completion) {
  const double start = Time::time();
  while (!library_ && Time::time() - start < kLibraryWaitSeconds) co_await nextFrame();
  completion();
}

void LocalizationController::loadLibrary() {
  if (!localizationLibraryTemplate.HasAsset()) return;
  const Ref<LocalizationController> self(this);
  localizationLibraryTemplate.LoadAssetAsync<TextAsset>(true, [self](std::shared_ptr<TextAsset> asset) {
    LocalizationController* controller = self.get();
    // Either the controller was destroyed during the load or the asset did not arrive. In the
    // second case library_ stays empty and lookups go on missing.
    if (controller == nullptr || !asset) return;
    auto* library = GameObject::create("LocalizationLibrary", controller->transform()->parent())
                        ->addComponent<LocalizationLibrary>();
    // The result is not consulted: entries read before a failure are still used, and even an empty
    // library ends the wait of the second pass.
    LocalizationLibraryReader::read(asset->text, *library);
    controller->useLibrary(library);
  });
}

// The order matters. Fonts and library_ must be set before the language is loaded, since
// loadLanguage reads the files through library_. The patch block may add a language and so switch
// to it, which stops precaching; precaching therefore starts after the block, on the final table.
// The notification comes last, when texts, patches and fonts are all in place.
void LocalizationController::useLibrary(LocalizationLibrary* library) {
  library_ = Ref<LocalizationLibrary>(library);
  fontMap_.clear();
  for (const FontForLanguage& entry : library->fontsForLanguages) fontMap_[memberText(entry.language)] = entry.font;
  loadSystemLanguage();
  CommandDispatch::runBlock("languagePatches");
  startPrecaching();
  NotificationServer::instance().postNotification(kLibraryLoadComplete);
}

void LocalizationController::defineLanguagePatch(Command& command) {
  const std::optional<std::string_view> key = command[1];
  if (!key || key->empty()) return;
  // Copied before recapitalize() is called on the command, so the key keeps the form it has here.
  const std::string patchKey(*key);
  auto& patches = languagePatches_[patchKey];
  command.recapitalize();
  // Each further argument is a language and its text, split at the first colon: "Japanese:12:30"
  // gives the text "12:30". An argument with no colon, or with nothing before it, is passed over
  // silently, and "Japanese:" sets an empty text.
  for (int i = 2; command[i]; ++i) {
    const std::string_view argument = *command[i];
    const std::size_t colon = argument.find(':');
    if (colon == std::string_view::npos || colon == 0) continue;
    const std::optional<Language> language = Languages::parse(argument.substr(0, colon));
    if (!language) {
      KDebug::LogWarning("[LocalizationController] defineLanguagePatch: no language called \"" +
                         std::string(argument.substr(0, colon)) + "\"; skipped");
      continue;
    }
    std::string text(argument.substr(colon + 1));
    // Makes the patch visible at once without reloading the file. Other languages receive theirs
    // from languagePatches_ when they are loaded. The text is copied here because the next line
    // moves it away.
    if (*language == currentLanguage) currentLanguageDictionary.insert_or_assign(patchKey, text);
    patches.insert_or_assign(*language, std::move(text));
  }
}

void LocalizationController::addLanguageSupport(Command& command) {
  const std::optional<std::string_view> argument = command[1];
  const std::optional<Language> language = argument ? Languages::parse(*argument) : std::nullopt;
  if (!language) {
    KDebug::LogError("[LocalizationController] command failed to add language. Command = " + command.toString());
    return;
  }
  // A repeated command ends here and does not load the language again.
  if (languageIsSupported(*language)) return;
  supportedLanguages.push_back(*language);
  // The choice is made anew because the added language may be the device's own: a Japanese device
  // that had settled for English switches once Japanese is supported.
  loadSystemLanguage();
}

void LocalizationController::startPrecaching() {
  // Keeps at most one precaching routine running, the one precacheRoutine_ refers to.
  stopPrecaching();
  precacheRoutine_ = startRoutine(precacheGlyphs());
}

void LocalizationController::stopPrecaching() {
  if (precacheRoutine_) stopRoutine(*precacheRoutine_);
  precacheRoutine_.reset();
}

Routine LocalizationController::precacheGlyphs() {
  co_await nextFrame();
  const std::optional<std::string> font = currentLanguageFont();
  if (!font) co_return;
  // The keys are copied because the table can change while the routine waits for a frame. A patch
  // inserted meanwhile could rehash it and invalidate an iterator, so each key is looked up afresh
  // and one that has vanished is skipped.
  std::vector<std::string> keys;
  keys.reserve(currentLanguageDictionary.size());
  for (const auto& [key, text] : currentLanguageDictionary) keys.push_back(key);
  TextSettings settings;
  settings.language = *font;
  settings.fontSize = precacheFontSize;
  settings.wrap = false;
  // Most texts bring no glyph the earlier ones did not: those cost only their decoding, and no frame.
  GlyphPreparer glyphs(std::move(settings), GlyphCache::shared(), FontLibrary::shared());
  for (const std::string& key : keys) {
    const auto found = currentLanguageDictionary.find(key);
    if (key.empty() || found == currentLanguageDictionary.end()) continue;
    // The view into the table's text is used up before the wait, so nothing refers to the table
    // across frames.
    if (glyphs.prepare(precachedPart(found->second))) co_await nextFrame();
  }
}

std::string_view LocalizationController::precachedPart(std::string_view text) {
  std::size_t end = 0;
  // Counts code points but advances by their byte lengths, so the cut falls between characters: of
  // 600 characters of three bytes each, the first 512 are kept, which is 1536 bytes.
  for (std::size_t points = 0; end < text.size() && points < kPrecacheCodePoints; ++points)
    end += Utf8::decode(text, end).length;
  return text.substr(0, end);
}

void LocalizationController::onDestroy() { stopPrecaching(); }

}  // namespace carom
