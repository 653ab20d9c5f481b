#pragma once

// Field binding: a record or table row declares its fields once and is then
// read from and written to JSON without hand-written parse code.
//
//   struct TItem {
//       int ID = 0;
//       std::string Icon;
//       std::map<int, int> Counts;
//   };
//   CL_JSON_FIELDS(TItem, ID, Icon, Counts)   // in TItem's namespace
//
//   JsonErrors errors;
//   TItem item;
//   FromJsonText(R"({"id":5,"icon":"a.png"})", item, errors, "Json/Item");
//   std::string text = ToJsonText(item);      // {"ID":5,"Icon":"a.png","Counts":{}}
//
// Reading rules
// - A field's member name is its identifier as written. Members are matched
//   with ASCII letter case not significant; an exact match wins over one that
//   differs in case. Fields are read in declaration order, so when two fields
//   map to the same data the later one wins.
// - Members without a field are ignored (ReadJsonOptions::reportUnknown turns
//   them into errors, for the prefab loader). Missing members and null leave
//   the field as it was, i.e. at the default the constructor gave it.
// - A member of the wrong type records a JsonError with the file and the full
//   field path ("rows[2].mColor") and leaves that field unchanged; reading goes
//   on with the other fields. Every read returns false if it recorded an error.
// - Containers (vector, map) are replaced by the JSON content. An element with
//   a problem is kept at its default value, so indices stay those of the text;
//   a map member whose name is not a decimal integer (for an integer-keyed
//   map) is reported and skipped. A std::array or glm value of the wrong
//   length is reported and left unchanged.
// - Integers accept JSON integers and floats with an integral value, within
//   the field's range; floats accept any number within their range.
// - std::optional reads null as empty; a value with an error leaves the
//   optional as it was. A Json field takes the member as is, null included.
//
// Supported field types: bool, integer types, float, double, std::string,
// enums (their integer value), std::vector, std::array, std::map and
// std::unordered_map keyed by an integer or enum (an object whose member names
// are the keys in decimal) or by std::string, std::optional (null or a value;
// null reads as empty), Json (copied as is), other bound types, glm vectors
// (arrays of numbers) and glm quaternions ([x,y,z,w]).
//
// Writing: objects list their fields in declaration order, maps their keys in
// ascending order (unordered maps are sorted too, so the text is stable).
// Floats are written with the fewest digits that read back to the same value;
// NaN and infinity have no JSON form and are written as null.
//
// Customising a type (first match wins):
// 1. Specialise platform::JsonAdapter<T> with
//      static void Read(const Json&, T&, JsonReadContext&);
//      static Json Write(const T&);
//    Use this for types you do not own (glm types are done this way).
// 2. Define, in T's namespace or as hidden friends of T,
//      void ClJsonRead(platform::JsonTag<T>, const platform::Json&, T&, platform::JsonReadContext&);
//      platform::Json ClJsonWrite(platform::JsonTag<T>, const T&);
//    A hook may call ReadJsonFields / WriteJsonFields to reuse T's field list
//    and ReadJsonValue / WriteJsonValue for its parts; report problems with
//    JsonReadContext::Fail. Hooks are not called for null.
// 3. A field list: CL_JSON_FIELDS(T, ...) at namespace scope in T's namespace,
//    CL_JSON_FIELDS_FRIEND(T, ...) inside T's body (reaches private members),
//    or a hand-written list that can also hold getter/setter properties:
//      constexpr auto ClJsonFields(platform::JsonTag<T>) {
//          return std::tuple_cat(CL_JSON_MEMBERS(T, A, B),
//                                std::make_tuple(platform::JsonProperty<T>("C", &T::GetC, &T::SetC)));
//      }
//    A property's setter runs only if its value was read without an error.
// The macros take 1 to 64 fields. Field lists of a derived type name the
// base's fields too; a type without a list of its own is not bound, even when
// its base is. Type names with commas need an alias before use in the macros.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "platform/json/JsonBindMacros.h"
#include "platform/json/JsonErrors.h"
#include "platform/json/JsonReadContext.h"

// Binds the listed public fields of Type. Use at namespace scope in Type's namespace.
#define CL_JSON_FIELDS(Type, ...)                                             \
    [[maybe_unused]] constexpr auto ClJsonFields(::platform::JsonTag<Type>) { \
        return CL_JSON_MEMBERS(Type, __VA_ARGS__);                            \
    }

// Binds the listed fields, private ones included. Use inside Type's body.
#define CL_JSON_FIELDS_FRIEND(Type, ...)                            \
    friend constexpr auto ClJsonFields(::platform::JsonTag<Type>) { \
        return CL_JSON_MEMBERS(Type, __VA_ARGS__);                  \
    }

// A tuple of field descriptors, for hand-written field lists.
#define CL_JSON_MEMBERS(Type, ...) ::std::make_tuple(CL_JSON_MAP_(CL_JSON_MEMBER_, Type, __VA_ARGS__))
#define CL_JSON_MEMBER_(Type, field) ::platform::JsonMember<Type>(#field, &Type::field)

namespace platform {

// Lookup tag of the customisation points; exact, so a derived type never
// silently uses its base's binding.
template <class T>
struct JsonTag {};

// Specialise to read and write a type you do not own (see the top of the file).
template <class T>
struct JsonAdapter {};

// A field or property name; must be a compile-time string (it is kept as a view).
struct JsonName {
    consteval JsonName(const char* name) : text(name) {}
    std::string_view text;
};

template <class T>
void ReadJsonValue(const Json& j, T& out, JsonReadContext& ctx);
template <class T>
Json WriteJsonValue(const T& value);

// A data member of T (which may be declared in a base of T).
template <class T, class M>
struct JsonMemberField {
    std::string_view name;
    M T::*member;

    void Read(const Json& j, T& out, JsonReadContext& ctx) const { ReadJsonValue(j, out.*member, ctx); }
    Json Write(const T& v) const { return WriteJsonValue(v.*member); }
};

template <class T, class C, class M>
constexpr JsonMemberField<T, M> JsonMember(JsonName name, M C::*member) {
    static_assert(!std::is_function_v<M>, "bind data members; use JsonProperty for accessors");
    static_assert(std::is_base_of_v<C, T>, "the member does not belong to the bound type");
    return {name.text, member};
}

// A value reached through a getter and a setter (member function pointers or callables).
template <class T, class Get, class Set>
struct JsonPropertyField {
    using Value = std::remove_cvref_t<std::invoke_result_t<const Get&, const T&>>;
    std::string_view name;
    Get get;
    Set set;

    void Read(const Json& j, T& out, JsonReadContext& ctx) const {
        Value value = std::invoke(get, std::as_const(out));
        const int before = ctx.Failures();
        ReadJsonValue(j, value, ctx);
        if (ctx.Failures() == before) std::invoke(set, out, std::move(value));
    }
    Json Write(const T& v) const { return WriteJsonValue(std::invoke(get, v)); }
};

template <class T, class Get, class Set>
constexpr JsonPropertyField<T, Get, Set> JsonProperty(JsonName name, Get get, Set set) {
    return {name.text, get, set};
}

template <class T>
concept JsonBound = requires {
    ClJsonFields(JsonTag<T>{});
};

namespace detail {

template <class>
inline constexpr bool kAlwaysFalse = false;

// Non-template helpers, in JsonBind.cpp.
std::string Expected(std::string_view what, const Json& got);
std::string ExpectedArrayOf(std::size_t count, const Json& got);
bool ReadSignedInteger(const Json& j, std::int64_t min, std::int64_t max, std::int64_t& out,
                       JsonReadContext& ctx);
bool ReadUnsignedInteger(const Json& j, std::uint64_t max, std::uint64_t& out, JsonReadContext& ctx);
bool ReadDouble(const Json& j, double& out, JsonReadContext& ctx);
bool ReadFloat(const Json& j, float& out, JsonReadContext& ctx);
Json FloatToJson(float value);
Json DoubleToJson(double value);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);  // ASCII letters only
// The member matching `name`: exact spelling first, then ASCII case-insensitive.
const Json* FindMember(const Json& obj, std::string_view name);
// Fails once for each member of `obj` that matches none of `names`.
void ReportUnknownMembers(const Json& obj, std::span<const std::string_view> names, JsonReadContext& ctx);
void FailBadKey(std::string_view key, bool outOfRange, JsonReadContext& ctx);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class K>
inline constexpr bool kStringKey = std::is_same_v<K, std::string>;
template <class K>
inline constexpr bool kIntegerKey = std::is_enum_v<K> || (std::is_integral_v<K> && !std::is_same_v<K, bool>);

template <class T>
concept HasAdapterRead = requires(const Json& j, T& out, JsonReadContext& ctx) {
    JsonAdapter<T>::Read(j, out, ctx);
};
template <class T>
concept HasAdapterWrite = requires(const T& v) {
    { JsonAdapter<T>::Write(v) } -> std::convertible_to<Json>;
};
template <class T>
concept HasHookRead = requires(const Json& j, T& out, JsonReadContext& ctx) {
    ClJsonRead(JsonTag<T>{}, j, out, ctx);
};
template <class T>
concept HasHookWrite = requires(const T& v) {
    { ClJsonWrite(JsonTag<T>{}, v) } -> std::convertible_to<Json>;
};

template <class T, class Field>
void ReadField(const Json& obj, T& out, const Field& field, JsonReadContext& ctx) {
    if (const Json* member = FindMember(obj, field.name)) {
        auto scope = ctx.Member(field.name);
        field.Read(*member, out, ctx);
    }
}

template <class K>
bool ParseKey(std::string_view text, K& key, JsonReadContext& ctx) {
    if constexpr (std::is_enum_v<K>) {
        std::underlying_type_t<K> raw{};
        if (!ParseKey(text, raw, ctx)) return false;
        key = static_cast<K>(raw);
        return true;
    } else {
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, key);
        if (text.empty() || ec != std::errc{} || ptr != end) {
            FailBadKey(text, ec == std::errc::result_out_of_range, ctx);
            return false;
        }
        return true;
    }
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (kStringKey<K>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        return std::to_string(key);
    }
}

template <class Map>
void ReadMap(const Json& j, Map& out, JsonReadContext& ctx) {
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    static_assert(kStringKey<K> || kIntegerKey<K>, "map keys must be std::string, an integer or an enum");
    if (!j.is_object()) {
        ctx.Fail(Expected("an object", j));
        return;
    }
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        K key{};
        if constexpr (kStringKey<K>) {
            key = it.key();
        } else if (!ParseKey(it.key(), key, ctx)) {
            continue;
        }
        auto scope = kStringKey<K> ? ctx.Member(it.key()) : ctx.Key(it.key());
        V value{};
        ReadJsonValue(it.value(), value, ctx);
        out.insert_or_assign(std::move(key), std::move(value));
    }
}

template <class Map>
Json WriteMap(const Map& map) {
    using Entry = const typename Map::value_type*;
    std::vector<Entry> entries;
    entries.reserve(map.size());
    for (const auto& entry : map) {
        entries.push_back(&entry);
    }
    std::sort(entries.begin(), entries.end(), [](Entry a, Entry b) { return a->first < b->first; });
    Json obj = Json::object();
    // Keys of a map are unique: append instead of the object's linear lookup.
    auto& members = obj.get_ref<Json::object_t&>();
    members.reserve(entries.size());
    for (Entry entry : entries) {
        members.emplace_back(KeyText(entry->first), WriteJsonValue(entry->second));
    }
    return obj;
}

template <class T>
void ReadBuiltIn(const Json& j, T& out, JsonReadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) {
            out = j.get<bool>();
        } else {
            ctx.Fail(Expected("a boolean", j));
        }
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        const int before = ctx.Failures();
        ReadBuiltIn(j, raw, ctx);
        if (ctx.Failures() == before) out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            std::int64_t v = 0;
            if (ReadSignedInteger(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v, ctx)) {
                out = static_cast<T>(v);
            }
        } else {
            std::uint64_t v = 0;
            if (ReadUnsignedInteger(j, std::numeric_limits<T>::max(), v, ctx)) out = static_cast<T>(v);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        ReadFloat(j, out, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        if (ReadDouble(j, v, ctx)) out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) {
            out = j.get<std::string>();
        } else {
            ctx.Fail(Expected("a string", j));
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            ctx.Fail(Expected("an array", j));
            return;
        }
        out.clear();
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.Index(i);
            typename T::value_type element{};
            ReadJsonValue(j[i], element, ctx);
            out.push_back(std::move(element));
        }
    } else if constexpr (IsStdArray<T>::value) {
        if (!j.is_array() || j.size() != out.size()) {
            ctx.Fail(ExpectedArrayOf(out.size(), j));
            return;
        }
        for (std::size_t i = 0; i < out.size(); ++i) {
            auto scope = ctx.Index(i);
            ReadJsonValue(j[i], out[i], ctx);
        }
    } else if constexpr (IsMap<T>::value) {
        ReadMap(j, out, ctx);
    } else {
        static_assert(kAlwaysFalse<T>,
                      "type cannot be read from JSON: bind it with CL_JSON_FIELDS or add a hook");
    }
}

template <class T>
Json WriteBuiltIn(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(v);
    } else if constexpr (std::is_enum_v<T>) {
        return WriteBuiltIn(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            return Json(static_cast<std::int64_t>(v));
        } else {
            return Json(static_cast<std::uint64_t>(v));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return DoubleToJson(static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(v);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        Json array = Json::array();
        for (const auto& element : v)
            array.push_back(WriteJsonValue(element));
        return array;
    } else if constexpr (IsMap<T>::value) {
        return WriteMap(v);
    } else {
        static_assert(kAlwaysFalse<T>,
                      "type cannot be written as JSON: bind it with CL_JSON_FIELDS or add a hook");
    }
}

}  // namespace detail

// Reads the members of `obj` into the bound fields of `out` (only the members
// present; see the rules at the top). Null leaves `out` unchanged. For hooks.
template <JsonBound T>
bool ReadJsonFields(const Json& obj, T& out, JsonReadContext& ctx) {
    if (obj.is_null()) return true;
    if (!obj.is_object()) {
        ctx.Fail(detail::Expected("an object", obj));
        return false;
    }
    const int before = ctx.Failures();
    const auto fields = ClJsonFields(JsonTag<T>{});
    std::apply([&](const auto&... field) { (detail::ReadField(obj, out, field, ctx), ...); }, fields);
    if (ctx.Options().reportUnknown) {
        const auto names = std::apply(
            [](const auto&... field) {
                return std::array<std::string_view, sizeof...(field)>{field.name...};
            },
            fields);
        detail::ReportUnknownMembers(obj, names, ctx);
    }
    return ctx.Failures() == before;
}

// The bound fields of `value` as an object, in declaration order. For hooks.
template <JsonBound T>
Json WriteJsonFields(const T& value) {
    Json obj = Json::object();
    std::apply([&](const auto&... field) { ((obj[std::string(field.name)] = field.Write(value)), ...); },
               ClJsonFields(JsonTag<T>{}));
    return obj;
}

// Reads any supported value; the building block of hooks and containers.
template <class T>
void ReadJsonValue(const Json& j, T& out, JsonReadContext& ctx) {
    if constexpr (detail::IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        typename T::value_type value = out.has_value() ? *out : typename T::value_type{};
        const int before = ctx.Failures();
        ReadJsonValue(j, value, ctx);
        if (ctx.Failures() == before) out = std::move(value);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = j;
    } else {
        if (j.is_null()) return;
        if constexpr (detail::HasAdapterRead<T>) {
            JsonAdapter<T>::Read(j, out, ctx);
        } else if constexpr (detail::HasHookRead<T>) {
            ClJsonRead(JsonTag<T>{}, j, out, ctx);
        } else if constexpr (JsonBound<T>) {
            ReadJsonFields(j, out, ctx);
        } else {
            detail::ReadBuiltIn(j, out, ctx);
        }
    }
}

// Writes any supported value.
template <class T>
Json WriteJsonValue(const T& value) {
    if constexpr (detail::IsOptional<T>::value) {
        return value.has_value() ? WriteJsonValue(*value) : Json();
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (detail::HasAdapterWrite<T>) {
        return JsonAdapter<T>::Write(value);
    } else if constexpr (detail::HasHookWrite<T>) {
        return ClJsonWrite(JsonTag<T>{}, value);
    } else if constexpr (JsonBound<T>) {
        return WriteJsonFields(value);
    } else {
        return detail::WriteBuiltIn(value);
    }
}

// Reads `j` into `out`. Returns false if any error was recorded; the fields
// without errors are read all the same.
template <class T>
bool ReadJson(const Json& j, T& out, JsonErrors& errors, std::string_view file = {},
              ReadJsonOptions options = {}) {
    JsonReadContext ctx(errors, file, {}, options);
    ReadJsonValue(j, out, ctx);
    return ctx.Failures() == 0;
}

// Reads the members of `obj` into the bound fields of `out`, reporting errors
// under `path` (e.g. the component's place in a prefab).
template <JsonBound T>
bool ReadJsonFields(const Json& obj, T& out, JsonErrors& errors, std::string_view file, std::string_view path,
                    ReadJsonOptions options = {}) {
    JsonReadContext ctx(errors, file, path, options);
    return ReadJsonFields(obj, out, ctx);
}

template <class T>
Json ToJson(const T& value) {
    return WriteJsonValue(value);
}

// Compact text of `value`.
template <class T>
std::string ToJsonText(const T& value) {
    return WriteJson(ToJson(value));
}

// Parses `text` and reads it into `out`; `out` is untouched when the text does not parse.
template <class T>
bool FromJsonText(std::string_view text, T& out, JsonErrors& errors, std::string_view file = {},
                  ReadJsonOptions options = {}) {
    const std::optional<Json> json = ParseJson(text, file, errors);
    return json.has_value() && ReadJson(*json, out, errors, file, options);
}

}  // namespace platform

#include "platform/json/JsonGlm.h"
