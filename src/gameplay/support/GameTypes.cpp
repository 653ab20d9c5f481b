/*
 * Translates the gameplay enums to names and colour names back to values. ColorEnumName is the
 * single source of colour names: the short form is cut from it, and the reverse lookup compares
 * against both forms. The returned views point at string literals, so they stay valid for the
 * whole run.
 */
#include "gameplay/support/GameTypes.h"

namespace carline {

std::string_view ColorEnumName(EColorType c) {
    switch (c) {
        case EColorType::ect_null:
            return "ect_null";
        case EColorType::ect_red:
            return "ect_red";
        case EColorType::ect_yellow:
            return "ect_yellow";
        case EColorType::ect_blue:
            return "ect_blue";
        case EColorType::ect_green:
            return "ect_green";
        case EColorType::ect_white:
            return "ect_white";
        case EColorType::ect_grey:
            return "ect_grey";
        case EColorType::ect_black:
            return "ect_black";
        case EColorType::ect_excavator:
            return "ect_excavator";
    }
    // Reached only by a value outside the enumerators, such as one cast from an unknown number.
    return "ect_null";
}

std::string_view ColorShortName(EColorType c) {
    std::string_view n = ColorEnumName(c);
    // Drops the four characters of "ect_", so "ect_red" becomes "red". Each name must keep a
    // prefix of that length.
    return n.substr(4);
}

std::optional<EColorType> ColorFromShortName(std::string_view name) {
    // A new colour must be added to this list too, or its name will not be found. Matching is
    // case-sensitive.
    for (EColorType c : {EColorType::ect_null, EColorType::ect_red, EColorType::ect_yellow,
                         EColorType::ect_blue, EColorType::ect_green, EColorType::ect_white,
                         EColorType::ect_grey, EColorType::ect_black, EColorType::ect_excavator})
        if (ColorShortName(c) == name || ColorEnumName(c) == name) return c;
    return std::nullopt;
}

std::string_view CarStateName(ECarState s) {
    switch (s) {
        case ECarState::ecs_idle:
            return "ecs_idle";
        case ECarState::ecs_run:
            return "ecs_run";
        case ECarState::ecs_stop:
            return "ecs_stop";
        case ECarState::ecs_arrive:
            return "ecs_arrive";
        case ECarState::ecs_collision:
            return "ecs_collision";
    }
    return "ecs_idle";
}

}  // namespace carline
