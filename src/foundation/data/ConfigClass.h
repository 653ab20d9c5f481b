#pragma once

#include <string_view>
#include <tuple>

#include "platform/json/JsonBind.h"

namespace carline {

// Base of every configuration row: its integer key. Tables may carry the key
// as "ID" or as "TID"; TID is the same value under its other name.
struct ConfigClass {
    int ID = 0;

    int TID() const { return ID; }
    void SetTID(int value) { ID = value; }
};

}  // namespace carline

// Binds a row class: ID, the listed fields, then the TID property (so a row
// that gives both names takes TID). Use at namespace scope in the row's namespace.
#define CL_CONFIG_FIELDS(Type, ...)                                                                          \
    [[maybe_unused]] constexpr auto ClJsonFields(::platform::JsonTag<Type>) {                                \
        return ::std::tuple_cat(CL_JSON_MEMBERS(Type, ID, __VA_ARGS__),                                      \
                                ::std::make_tuple(::platform::JsonProperty<Type>(                            \
                                    "TID", &::carline::ConfigClass::TID, &::carline::ConfigClass::SetTID))); \
    }
