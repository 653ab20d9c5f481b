#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Singleton.h"
#include "app/save/StorageMetaData.h"
#include "platform/json/JsonBind.h"

namespace carline {

// Loads each stored record once, keeps the single live instance and writes
// it back whole on every change. A record T is stored as compact JSON under
// "Project.Storage." + T::kClassName in the engine's preference store.
//
// A stored text that does not parse (or has members of the wrong type, or is
// empty, or is not stored as text at all) does
// not stop the game: the text is copied to the key + ".Broken" so it can be
// looked at, the problem is logged, and the record starts from its defaults
// (members that did read keep their values). The record's owner then asks
// TakeDamaged, rebuilds what the rest of the save still knows, and notes
// for the player what could not be rebuilt (NoteLoss); the game tells the
// player those notes once the first screen is up.
class StorageManager : public Singleton<StorageManager> {
  public:
    StorageManager() = default;

    void Init() {}

    template <class T>
    T& LoadData() {
        const std::string key = GetStorageKey<T>();
        StorageMetaData* record = Find(key);
        if (!record) record = &Keep(key, std::make_unique<T>(TryLoadStorageMetaData<T>()));
        T& typed = static_cast<T&>(*record);
        typed.fnSave = [this] { return SaveData<T>(); };
        return typed;
    }

    // Writes the live record; false (logged) when the store refused it.
    template <class T>
    bool SaveData() {
        return WriteText(GetStorageKey<T>(), platform::ToJsonText(LoadData<T>()));
    }

    // Writes every record loaded so far; records never loaded are left
    // alone, so no defaults the player never had reach the store. False when
    // any write failed (each failure is logged).
    bool SaveAll() const;

    template <class T>
    T TryLoadStorageMetaData() {
        const std::string key = GetStorageKey<T>();
        std::string problem;
        const std::optional<std::string> stored = ReadText(key, problem);
        T record;
        if (!stored) return record;
        const std::string& text = *stored;
        if (!problem.empty()) {
            KeepBroken(key, text, problem);
            return record;
        }
        platform::JsonErrors errors;
        const auto json = platform::ParseJson(text, key, errors);
        if (json && json->is_object()) {
            platform::ReadJson(*json, record, errors, key);
        } else if (json) {
            errors.Add({key, {}, 0, "expected a JSON object"});
        }
        if (!errors.Empty()) KeepBroken(key, text, errors.Text());
        if (const std::string clamped = record.ClampCounts(); !clamped.empty()) ReportClamped(key, clamped);
        return record;
    }

    // True once after the stored text of T was found damaged: the first
    // caller is the record's owner, which rebuilds what it can.
    template <class T>
    bool TakeDamaged() {
        return !mDamaged.empty() && mDamaged.erase(GetStorageKey<T>()) > 0;
    }

    // What a damaged record cost the player, in words for the player; each
    // text is kept once.
    void NoteLoss(const std::string& text);
    const std::vector<std::string>& Losses() const { return mLosses; }

    template <class T>
    static std::string GetStorageKey() {
        return KeyOf(T::kClassName);
    }
    static std::string KeyOf(std::string_view className);

  private:
    StorageMetaData* Find(const std::string& key) const;
    StorageMetaData& Keep(const std::string& key, std::unique_ptr<StorageMetaData> record);
    // The stored text of a record; nullopt when nothing is stored. An empty
    // text or a value of another type sets `problem` and comes back as text.
    std::optional<std::string> ReadText(const std::string& key, std::string& problem) const;
    bool WriteText(const std::string& key, const std::string& text) const;
    void KeepBroken(const std::string& key, const std::string& text, const std::string& problem);
    void ReportClamped(const std::string& key, const std::string& what) const;

    std::map<std::string, std::unique_ptr<StorageMetaData>> mCache;
    // Keys whose stored text was damaged and whose owner has not taken it yet.
    std::set<std::string> mDamaged;
    std::vector<std::string> mLosses;
};

}  // namespace carline
