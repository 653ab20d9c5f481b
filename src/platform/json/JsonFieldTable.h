#pragma once

#include <functional>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/json/JsonBind.h"

namespace platform {

// The field list of a bound type as runtime data, for code that binds types it
// only knows at run time: the prefab loader keeps one table per component type
// and reads a component's fields by name from a JSON object. Reading follows
// the same rules as ReadJsonFields.
class JsonFieldTable {
  public:
    struct Field {
        std::string_view name;  // the compile-time name from the field list
        std::function<void(const Json&, void*, JsonReadContext&)> read;
        std::function<Json(const void*)> write;
    };

    template <JsonBound T>
    static JsonFieldTable Of() {
        JsonFieldTable table(typeid(T));
        std::apply([&](const auto&... field) { (table.Add<T>(field), ...); }, ClJsonFields(JsonTag<T>{}));
        return table;
    }

    std::type_index Type() const { return mType; }
    const std::vector<Field>& Fields() const { return mFields; }
    // Exact spelling first, then ASCII case-insensitive; null when absent.
    const Field* Find(std::string_view name) const;

    // Reads the members of `obj` into `object`, which must point to an object
    // of Type() itself (not a base or derived class subobject).
    bool ReadErased(const Json& obj, void* object, JsonReadContext& ctx) const;
    Json WriteErased(const void* object) const;

    // Typed forms; a T other than Type() records an error instead of reading.
    template <class T>
    bool Read(const Json& obj, T& out, JsonReadContext& ctx) const {
        if (!Accepts(typeid(T), ctx)) return false;
        return ReadErased(obj, &out, ctx);
    }
    template <class T>
    bool Read(const Json& obj, T& out, JsonErrors& errors, std::string_view file, std::string_view path,
              ReadJsonOptions options = {}) const {
        JsonReadContext ctx(errors, file, path, options);
        return Read(obj, out, ctx);
    }
    // Null for a T other than Type().
    template <class T>
    Json Write(const T& value) const {
        return std::type_index(typeid(T)) == mType ? WriteErased(&value) : Json();
    }

  private:
    explicit JsonFieldTable(std::type_index type) : mType(type) {}

    template <class T, class Descriptor>
    void Add(const Descriptor& descriptor) {
        mFields.push_back(Field{
            descriptor.name,
            [descriptor](const Json& j, void* object, JsonReadContext& ctx) {
                descriptor.Read(j, *static_cast<T*>(object), ctx);
            },
            [descriptor](const void* object) { return descriptor.Write(*static_cast<const T*>(object)); },
        });
        mNames.push_back(descriptor.name);
    }

    bool Accepts(std::type_index type, JsonReadContext& ctx) const;

    std::type_index mType;
    std::vector<Field> mFields;
    std::vector<std::string_view> mNames;
};

}  // namespace platform
