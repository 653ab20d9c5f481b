#pragma once

#include <optional>
#include <string_view>

namespace carline {

// Colour of a car, its start point, its target, its line and its guide path.
enum class EColorType {
    ect_null = 1000,
    ect_red = 1001,
    ect_yellow = 1002,
    ect_blue = 1003,
    ect_green = 1004,
    ect_white = 2001,
    ect_grey = 2002,
    ect_black = 2003,
    ect_excavator = 3001,
};

// Heading of a car standing at its start point.
enum class EDirection { edir_up = 1, edir_down = 2, edir_left = 3, edir_right = 4 };

enum class ECarState { ecs_idle = 1, ecs_run = 2, ecs_stop = 3, ecs_arrive = 4, ecs_collision = 5 };

enum class ECurrencyType { ect_coin = 1, ect_key = 2 };

enum class ELiftState { e_drop = 1, e_rise = 2 };

enum class EInputType { e_normal = 0, e_helicopter = 1 };

// The four colours the player draws for (1001-1004).
inline bool IsColorCar(EColorType c) {
    return int(c) >= 1001 && int(c) <= 1004;
}

// The enumerator's own name, e.g. "ect_red" (cars are named "Car_" + it).
std::string_view ColorEnumName(EColorType c);
// "red", "yellow", ... as used by tools and the automation interface.
std::string_view ColorShortName(EColorType c);
std::optional<EColorType> ColorFromShortName(std::string_view name);
std::string_view CarStateName(ECarState s);

}  // namespace carline
