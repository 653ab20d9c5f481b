#pragma once

namespace carline {

// Features that open at a level; the values are the unlock table's row IDs.
enum class FunctionName : int {
    Store = 1,
    LevelComboReward = 2,
    HelpfulProps = 4,
    ConsumeEnergy = 5,
    PropHorizontal = 3001,
    PropVertical = 3002,
    PropBomb = 3003,
    PropUniversal = 3004,
    BoostHorizontal = 4001,
    BoostVertical = 4002,
    BoostBomb = 4003,
    BoostUniversal = 4004,
    AdvBoostSame = 5001,
    Novice_Bundle = 20001,
};

// The enumerator's name ("Store"), or the number as text for another value.
const char* FunctionNameText(FunctionName name);

}  // namespace carline
