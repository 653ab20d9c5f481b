// Synthesises the game's sound effects and music into Ogg Vorbis files, the
// form the game ships. --wav writes 16-bit WAV masters instead, for tools
// that want the exact samples.
// Usage: soundgen [--wav] [output folder]   (default: the repo's assets/Audio)

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "GameplaySounds.h"
#include "MusicComposer.h"
#include "OggWriter.h"
#include "RewardSounds.h"
#include "WavWriter.h"

namespace {

// Transparent for these synthetic sounds at 22 kHz mono (about 45 kbit/s).
constexpr float kOggQuality = 0.4f;

// Pairs an output file stem with the function that renders it; filling the table synthesises
// nothing until make is called.
struct Recipe {
    const char* name;  // the clip name the game plays
    std::function<soundgen::Signal()> make;
};

}  // namespace

int main(int argc, char** argv) {
    using namespace soundgen;
    bool wav = false;
    std::filesystem::path out = SOUNDGEN_DEFAULT_OUT;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--wav")
            wav = true;
        else
            out = argv[i];
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);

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
        const auto file = out / (std::string(r.name) + (wav ? ".wav" : ".ogg"));
        if (!(wav ? WavWriter::Write(file, s) : OggWriter::Write(file, s, kOggQuality))) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            ++failures;
            continue;
        }
        std::printf("%-26s %6.2f s  peak %5.1f dBFS\n", r.name, s.Seconds(), 20.0 * std::log10(s.Peak()));
    }
    return failures == 0 ? 0 : 1;
}
