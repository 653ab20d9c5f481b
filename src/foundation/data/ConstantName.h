/*
 * Defines the names of the tuning constants and converts between enumerator and text at compile
 * time or run time. The array kConstantNames ties the two together: both functions scan it, and
 * Constant::LoadConfig walks it to find names that no table row defines. A new constant therefore
 * needs an enumerator, an array entry and a larger array size, plus a row in the table. A slot
 * left unfilled would hold an empty name, which LoadConfig would then look for among the rows.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace carline {

// Names of the tuning constants. A constant is looked up in the constant
// table by the enumerator's name, so the names are part of the data format.
enum class ConstantName {
    EnergysLimit = 0,
    EnergysTime = 1,
    ADSCoin = 2,
    ADSEnergys = 3,
    LevelReward = 4,
    // The values have gaps (5, 11 and 15 are not used), so a value is not a position in
    // kConstantNames: this one has value 6 but stands at index 5.
    UnlimitedEnergyTime = 6,
    ADSCoinTime = 7,
    RewardTime = 8,
    Boost_SameCD = 9,
    ReliveCoin = 10,
    CurrentLevelCount = 12,
    RandomLevelMin = 13,
    RandomLevelMax = 14,
    UniversalCarNeedGold = 16,
    EliminateNeedGold = 17,
    SynthesisNeedGold = 18,
    RefreshNeedGold = 19,
    CompositeNumberMax = 20,
    CompositeNumberMin = 21,
    GenerateNumMax = 22,
    GenerateNumMin = 23,
    NumberOfSyntheticStars = 24,
    StepsToTheStars = 25,
    RefreshModelWeights = 26,
    ResurrectionAddNum = 27,
    BottomlessPitNumMax = 28,
    BottomlessPitAddNum = 29,
};

// Every enumerator with its name, in value order.
inline constexpr std::array<std::pair<ConstantName, std::string_view>, 27> kConstantNames{{
    {ConstantName::EnergysLimit, "EnergysLimit"},
    {ConstantName::EnergysTime, "EnergysTime"},
    {ConstantName::ADSCoin, "ADSCoin"},
    {ConstantName::ADSEnergys, "ADSEnergys"},
    {ConstantName::LevelReward, "LevelReward"},
    {ConstantName::UnlimitedEnergyTime, "UnlimitedEnergyTime"},
    {ConstantName::ADSCoinTime, "ADSCoinTime"},
    {ConstantName::RewardTime, "RewardTime"},
    {ConstantName::Boost_SameCD, "Boost_SameCD"},
    {ConstantName::ReliveCoin, "ReliveCoin"},
    {ConstantName::CurrentLevelCount, "CurrentLevelCount"},
    {ConstantName::RandomLevelMin, "RandomLevelMin"},
    {ConstantName::RandomLevelMax, "RandomLevelMax"},
    {ConstantName::UniversalCarNeedGold, "UniversalCarNeedGold"},
    {ConstantName::EliminateNeedGold, "EliminateNeedGold"},
    {ConstantName::SynthesisNeedGold, "SynthesisNeedGold"},
    {ConstantName::RefreshNeedGold, "RefreshNeedGold"},
    {ConstantName::CompositeNumberMax, "CompositeNumberMax"},
    {ConstantName::CompositeNumberMin, "CompositeNumberMin"},
    {ConstantName::GenerateNumMax, "GenerateNumMax"},
    {ConstantName::GenerateNumMin, "GenerateNumMin"},
    {ConstantName::NumberOfSyntheticStars, "NumberOfSyntheticStars"},
    {ConstantName::StepsToTheStars, "StepsToTheStars"},
    {ConstantName::RefreshModelWeights, "RefreshModelWeights"},
    {ConstantName::ResurrectionAddNum, "ResurrectionAddNum"},
    {ConstantName::BottomlessPitNumMax, "BottomlessPitNumMax"},
    {ConstantName::BottomlessPitAddNum, "BottomlessPitAddNum"},
}};

// The enumerator's name; empty for a value that names no constant.
constexpr std::string_view ConstantNameText(ConstantName name) {
    // Searches by value instead of indexing, because the gaps in the enum would make an index pick
    // the wrong entry from value 6 on.
    for (const auto& [value, text] : kConstantNames)
        if (value == name) return text;
    // Reached by a cast number such as 5; the lookup in Constant then runs with an empty key.
    return {};
}

// The reverse of ConstantNameText. The match is exact and case-sensitive, so "boost_samecd" gives
// nullopt while "Boost_SameCD" gives the enumerator.
constexpr std::optional<ConstantName> ConstantNameFromText(std::string_view text) {
    for (const auto& [value, name] : kConstantNames)
        if (name == text) return value;
    return std::nullopt;
}

}  // namespace carline
