/*
 * Stores component factories by name; registering a name again replaces its entry.
 */
#include "platform/core/ComponentRegistry.h"

namespace platform {

void ComponentRegistry::Register(std::string name, CreateFn create, ReadFn read) {
    // The name is copied because the next line moves it into the key.
    Entry e{name, std::move(create), std::move(read)};
    mEntries[std::move(name)] = std::move(e);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = mEntries.find(name);
    return it == mEntries.end() ? nullptr : &it->second;
}

}  // namespace platform
