#pragma once

#include <memory>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/json/JsonBind.h"

namespace platform {

// Registers component type T under `name` for prefabs. A type with a field
// list (CL_JSON_FIELDS_FRIEND inside its body) has those fields bound from
// the prefab entry by name; prefab members that match no field are reported,
// since in an authored layout they are always a typo.
template <class T>
void RegisterComponent(ComponentRegistry& registry, std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentRegistry::ReadFn read;
    if constexpr (JsonBound<T>) {
        read = [](Component& c, const Json& fields, JsonErrors& errors, std::string_view file,
                  std::string_view path) {
            ReadJsonOptions options;
            options.reportUnknown = true;
            return ReadJsonFields(fields, static_cast<T&>(c), errors, file, path, options);
        };
    } else {
        read = [](Component&, const Json& fields, JsonErrors& errors, std::string_view file,
                  std::string_view path) {
            if (fields.empty()) return true;
            errors.Add(
                JsonError{std::string(file), std::string(path), 0, "this component type has no fields"});
            return false;
        };
    }
    registry.Register(
        std::move(name), [] { return std::make_unique<T>(); }, std::move(read));
}

}  // namespace platform
