#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

#include "platform/core/Component.h"

namespace platform {

// Maps component type names, as written in prefab files, to C++ types: how
// to make one and how to bind its fields from a prefab's JSON by name.
// Registration of bound types goes through RegisterComponent<T>() in
// ComponentRegistration.h.
class ComponentRegistry {
  public:
    using CreateFn = std::function<std::unique_ptr<Component>()>;
    // Reads the JSON members of one prefab entry into a fresh component.
    using ReadFn = std::function<bool(Component&, const Json&, JsonErrors&, std::string_view file,
                                      std::string_view path)>;
    struct Entry {
        std::string name;
        CreateFn create;
        ReadFn read;
    };

    void Register(std::string name, CreateFn create, ReadFn read);
    const Entry* Find(std::string_view name) const;
    size_t Size() const { return mEntries.size(); }

  private:
    std::map<std::string, Entry, std::less<>> mEntries;
};

}  // namespace platform
