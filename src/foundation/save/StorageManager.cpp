/*
 * Keeps the live records in a cache by key and moves their text to and from the preference store.
 * ReadText fetches a stored text and describes anything wrong with it, KeepBroken sets a damaged
 * text aside, and WriteText stores a new one. Failed writes are logged here, and callers learn of
 * them through the returned bool.
 */
#include "foundation/save/StorageManager.h"

#include <algorithm>

#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

std::string StorageManager::KeyOf(std::string_view className) {
    std::string key(PrefKeys::kStorage);
    key.append(className);
    return key;
}

StorageMetaData* StorageManager::Find(const std::string& key) const {
    auto it = mCache.find(key);
    return it == mCache.end() ? nullptr : it->second.get();
}

StorageMetaData& StorageManager::Keep(const std::string& key, std::unique_ptr<StorageMetaData> record) {
    // Storing under a key already in use destroys the earlier record, so references to it must not
    // be kept.
    return *(mCache[key] = std::move(record));
}

bool StorageManager::SaveAll() const {
    bool saved = true;
    for (const auto& [key, record] : mCache)
        saved = record->Save() && saved;
    return saved;
}

// nullopt means nothing is stored. A text with problem set means something is stored but unfit;
// problem is left untouched when all is well.
std::optional<std::string> StorageManager::ReadText(const std::string& key, std::string& problem) const {
    platform::PreferenceStore& prefs = GameServices::Prefs();
    const std::optional<platform::PrefType> type = prefs.TypeOf(key);
    if (!type) return std::nullopt;
    switch (*type) {
        case platform::PrefType::String: {
            std::string text = prefs.GetString(key, "");
            if (text.empty()) problem = "the stored text is empty";
            return text;
        }
        case platform::PrefType::Int:
            problem = "stored as an integer, not as text";
            // The number is still returned as text, so that the caller has something to keep as a
            // backup.
            return platform::PreferenceStore::ValueText(prefs.GetInt(key, 0));
        case platform::PrefType::Float:
            problem = "stored as a float, not as text";
            return platform::PreferenceStore::ValueText(prefs.GetFloat(key, 0.f));
    }
    return std::nullopt;
}

bool StorageManager::WriteText(const std::string& key, const std::string& text) const {
    if (GameServices::Prefs().SetString(key, text)) return true;
    GameContext::Engine().GetLog().Errorf("save: {} was not saved; the change lives only until quit", key);
    return false;
}

void StorageManager::KeepBroken(const std::string& key, const std::string& text, const std::string& problem) {
    // Marked before the backup is tried, so the key counts as damaged even if that write fails.
    mDamaged.insert(key);
    const std::string backup = key + std::string(PrefKeys::kStorageBrokenSuffix);
    // Writes directly, not through WriteText, so that a failure shows in the one message below. A
    // later damaged text for the same key replaces this backup.
    const bool kept = GameServices::Prefs().SetString(backup, text);
    GameContext::Engine().GetLog().Errorf(
        "save: stored {} is damaged ({}); {}, starting from defaults", key, problem,
        kept ? "the text is kept under " + backup : "the text could not be kept");
}

void StorageManager::NoteLoss(const std::string& text) {
    // Each distinct text is kept once, in the order first noted.
    if (std::find(mLosses.begin(), mLosses.end(), text) == mLosses.end()) mLosses.push_back(text);
}

void StorageManager::ReportClamped(const std::string& key, const std::string& what) const {
    GameContext::Engine().GetLog().Warningf("save: stored {} held values out of range: {}", key, what);
}

}  // namespace carline
