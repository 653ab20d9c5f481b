// Synthesises the game's sound effects and music into WAV files.
// Usage: soundgen [output folder]   (default: the repo's assets/Audio)

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "GameplaySounds.h"
#include "MusicComposer.h"
#include "RewardSounds.h"
#include "WavWriter.h"

namespace {

// Pairs an output file stem with the function that renders it; filling the table synthesises
// nothing until make is called.
struct Recipe {
    const char* name;  // the clip name the game plays
    std::function<soundgen::Signal()> make;
};

}  // namespace

int main(int argc, char** argv) {
    using namespace soundgen;
    const std::filesystem::path out =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(SOUNDGEN_DEFAULT_OUT);
    // Passing ec selects the overload that reports errors without throwing. If the folder can't be
    // created, opening each file in it fails and the loop below counts that.
    std::error_code ec;
    std::filesystem::create_directories(out, ec);

    // Adding a row is enough to emit another clip. Names must stay distinct, since a repeat would
    // overwrite the earlier file.
    const Recipe recipes[] = {
        {"Cars_button", gameplay::Button},
        {"Vel_Scroll_Box", gameplay::ScrollBox},
        {"Vel_CarCrash", gameplay::CarCrash},
        {"Vel_Blast1", gameplay::Blast},
        {"Vel_GetCoin", gameplay::GetCoin},
        {"Vel_GetKey", gameplay::GetKey},
        {"Vel_Parking", gameplay::Parking},
        {"Vel_NoOil", gameplay::NoOil},
        {"Effect_whoosh", gameplay::Whoosh},
        {"Vel_ChangeCar", gameplay::ChangeCar},
        {"Car_Engine", gameplay::Engine},
        {"Car_Fire", gameplay::Fire},
        {"Helicopter", gameplay::Helicopter},
        {"Draw_Line", gameplay::DrawLine},
        {"Vel_Victory", rewards::Victory},
        {"Vel_Star_Result", rewards::StarResult},
        {"Effect_obtain_item", rewards::ObtainItem},
        {"Effect_rewardbox", rewards::RewardBox},
        {"Vel_First_Prize", rewards::FirstPrize},
        {"Vel_Small_Treasure_Chest", rewards::SmallTreasureChest},
        {"Effect_Gold_Bomb", rewards::GoldBomb},
        {"Effect_happy_wheel", rewards::HappyWheel},
        {"Effect_coin", rewards::CoinFly},
        {"Vel_New_Car", rewards::NewCar},
        {"Bgm_main", [] { return MusicComposer().Compose(); }},
    };

    int failures = 0;
    for (const Recipe& r : recipes) {
        const Signal s = r.make();
        const auto file = out / (std::string(r.name) + ".wav");
        if (!WavWriter::Write(file, s)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            ++failures;
            // One failed write doesn't stop the later recipes; it only costs this clip its summary
            // line.
            continue;
        }
        // Full scale is 0 dBFS: a peak of 0.5 prints -6.0, and a peak of 0 gives log10(0), so
        // -inf.
        std::printf("%-26s %6.2f s  peak %5.1f dBFS\n", r.name, s.Seconds(), 20.0 * std::log10(s.Peak()));
    }
    // A single failed write makes the exit status 1, so a calling script can notice.
    return failures == 0 ? 0 : 1;
}
