// Guide paths and grading of the running level.
#include <cmath>

#include "foundation/core/GameContext.h"
#include "gameplay/car/UCar.h"
#include "gameplay/car/ULine.h"
#include "gameplay/fuel/GasManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Engine.h"
#include "platform/json/Json.h"

namespace carline {

namespace {

// Fetched at every use instead of being kept, so no reference to the engine is stored here.
platform::Engine& E() {
    return GameContext::Engine();
}

float PolylineLength(const std::vector<glm::vec3>& points) {
    // Empty and single-point lists skip the loop and measure 0.
    float sum = 0.f;
    for (size_t i = 1; i < points.size(); ++i)
        sum += glm::distance(points[i - 1], points[i]);
    return sum;
}

// Guide files give only X and Z, so the height is supplied here, one value for the whole path.
std::vector<glm::vec3> AtHeight(const std::vector<GPath>& path, float height) {
    std::vector<glm::vec3> points;
    points.reserve(path.size());
    for (const auto& p : path)
        points.emplace_back(p.X, height, p.Z);
    return points;
}

}  // namespace

// Adds up the straight distances between neighbours: points at 0, 3 and 7 along one axis give 7. A
// path with fewer than two points gives 0.
float LevelManager::_GetFullLength(const std::vector<GPath>& path) {
    float sum = 0.f;
    for (size_t i = 1; i < path.size(); ++i)
        sum += glm::distance(path[i - 1].ToVector(), path[i].ToVector());
    return sum;
}

ULine* LevelManager::MakeGuideLine(const std::string& resource, EColorType color, const std::string& name) {
    platform::GameObject* go = E().GetResources().Instantiate(resource, E().ActiveScene());
    if (!go) {
        E().GetLog().Errorf("level: line resource {} is missing", resource);
        return nullptr;
    }
    ULine* line = go->GetComponent<ULine>();
    if (!line) line = &go->AddComponent<ULine>();
    // A guide line has no owner car, so it goes by the colour passed here. Init also empties it,
    // so nothing is visible until points are set.
    line->Init(*mCarContext, nullptr, color, name);
    return line;
}

void LevelManager::LoadMapGuidePaths(int level) {
    // The previous level's line objects went with its scene.
    mGuidePath.reset();
    mGPLineR.Reset();
    mGPLineR_Red.Reset();
    mGPLineR_Yellow.Reset();
    mGPLineR_Green.Reset();
    mGPLineR_Blue.Reset();
    mGPLineR_Excavator.reset();
    mGPLineExcavatorPath.clear();
    mIsTips = false;

    const std::string file = "MapGuidePaths/MGP_" + std::to_string(level);
    auto text = E().GetResources().LoadText(file);
    // A level without a guide file is allowed and is not logged. mGuidePath stays empty, and the
    // guide length is then 0.
    if (!text) return;
    platform::JsonErrors errors;
    auto json = platform::ParseJson(*text, file, errors);
    if (!json || !json->is_object()) {
        E().GetLog().Errorf("level: guide file {} is not readable: {}", file, errors.Text());
        return;
    }
    GuidePath guide;
    // Errors in single fields are logged, but what could be read is still used.
    if (!platform::ReadJson(*json, guide, errors, file))
        E().GetLog().Errorf("level: guide file {} has errors: {}", file, errors.Text());
    mGuidePath = std::move(guide);
    // Bound after the move, because the table below keeps references into the stored copy and not
    // into the local one.
    const GuidePath& g = *mGuidePath;

    struct ColourLine {
        const std::vector<GPath>& path;
        const char* resource;
        EColorType color;
        const char* name;
        // A reference to the member itself, so the loop below fills the mGPLineR_ fields directly.
        platform::Ref<ULine>& slot;
    };
    ColourLine lines[] = {
        {g.PositionsRed, "Line/Line_R", EColorType::ect_red, "GPLine_Red", mGPLineR_Red},
        {g.PositionsYellow, "Line/Line_Y", EColorType::ect_yellow, "GPLine_Yellow", mGPLineR_Yellow},
        {g.PositionsGreen, "Line/Line_G", EColorType::ect_green, "GPLine_Green", mGPLineR_Green},
        {g.PositionsBlue, "Line/Line_B", EColorType::ect_blue, "GPLine_Blue", mGPLineR_Blue},
    };
    for (auto& l : lines)
        if (l.path.size() > 1) l.slot = MakeGuideLine(l.resource, l.color, l.name);

    if (!g.PositionsExcavator.empty()) {
        mGPLineR_Excavator.emplace();
        for (size_t k = 0; k < g.PositionsExcavator.size(); ++k) {
            if (g.PositionsExcavator[k].size() <= 1) continue;
            ULine* line = MakeGuideLine("Line/Line_Excavator", EColorType::ect_excavator,
                                        "GPLine_Excavator" + std::to_string(k + 1));
            if (!line) continue;
            mGPLineR_Excavator->emplace_back(line);
            // Remembers which path each line belongs to, since skipped paths make the two lists
            // differ. If the second of three paths has a single point, the lines belong to paths 0
            // and 2.
            mGPLineExcavatorPath.push_back(k);
        }
    }

    if (level == 1) mGPLineR = MakeGuideLine("Line/Line_R", EColorType::ect_red, "GPLine");

    // The cars must already be in the level, because their own lines receive the routes.
    ApplyFixedRoutes();
    mIsTips = false;
}

void LevelManager::ApplyFixedRoutes() {
    const GuidePath& g = *mGuidePath;
    // White and black cars are counted separately: the first white car takes the first white
    // route, the second takes the next. The order of Cars() therefore has to match the order in
    // the guide file.
    size_t white = 0, black = 0;
    for (UCar* car : Cars()) {
        const std::vector<std::vector<GPath>>* routes = nullptr;
        size_t index = 0;
        float height = GameGlobal::LineHeight;
        if (car->ColorType() == EColorType::ect_white) {
            routes = &g.PositionsWhite;
            index = white++;
        } else if (car->ColorType() == EColorType::ect_black) {
            routes = &g.PositionsBlack;
            index = black++;
            // The same offset that ULine::DrawHeight gives black lines.
            height = GameGlobal::LineHeight - 0.2f;
        } else {
            continue;
        }
        // The index has already moved on, so a car whose route is too short does not pass it to
        // the next car. A car without a usable route keeps its line as it was.
        if (index >= routes->size() || (*routes)[index].size() <= 1) continue;
        if (ULine* line = car->Line()) line->SetPoints(AtHeight((*routes)[index], height));
    }
}

void LevelManager::ShowMapGuidePaths() {
    if (mGuidePath) {
        const GuidePath& g = *mGuidePath;
        const float h = GameGlobal::LineHeight;
        // The offsets here and below repeat those of ULine::DrawHeight, so a guide path lies level
        // with the player's line of the same colour. Change both together.
        if (ULine* l = mGPLineR_Red.Get()) l->SetPoints(AtHeight(g.PositionsRed, h + 0.8f));
        if (ULine* l = mGPLineR_Yellow.Get()) l->SetPoints(AtHeight(g.PositionsYellow, h + 0.4f));
        if (ULine* l = mGPLineR_Green.Get()) l->SetPoints(AtHeight(g.PositionsGreen, h + 0.2f));
        if (ULine* l = mGPLineR_Blue.Get()) l->SetPoints(AtHeight(g.PositionsBlue, h + 0.6f));
        if (mGPLineR_Excavator) {
            for (size_t i = 0; i < mGPLineR_Excavator->size(); ++i)
                if (ULine* l = (*mGPLineR_Excavator)[i].Get())
                    l->SetPoints(AtHeight(g.PositionsExcavator[mGPLineExcavatorPath[i]], h));
        }
    }
    mIsTips = true;
    mIsVideo = true;
    // The player's lines are cleared once the guide paths are set and mIsTips is on.
    ResetCarsAndLines();
}

void LevelManager::HideMapGuidePaths() {
    auto clear = [](ULine* l) {
        if (!l) return;
        // Guide points come in through SetPoints, which charges nothing, so this sends no refund.
        l->ClearDraw();
        // A line without an owner keeps its points through ClearDraw.
        l->SetPoints({});
    };
    clear(mGPLineR_Red.Get());
    clear(mGPLineR_Yellow.Get());
    clear(mGPLineR_Green.Get());
    clear(mGPLineR_Blue.Get());
    if (mGPLineR_Excavator)
        for (auto& ref : *mGPLineR_Excavator)
            clear(ref.Get());
    mIsTips = false;
}

void LevelManager::DestroyMapGuidePaths() {
    mGuidePath.reset();
    for (auto* slot : {&mGPLineR, &mGPLineR_Red, &mGPLineR_Yellow, &mGPLineR_Green, &mGPLineR_Blue}) {
        if (ULine* l = slot->Get()) l->Destroy();
        // Emptied along with the object, so that no later call draws into a line about to go.
        slot->Reset();
    }
    if (mGPLineR_Excavator)
        for (auto& ref : *mGPLineR_Excavator)
            if (ULine* l = ref.Get()) l->Destroy();
    mGPLineR_Excavator.reset();
    mGPLineExcavatorPath.clear();
    mIsTips = false;
}

float LevelManager::GetMapGuidePathsLength() const {
    if (!mGuidePath) return 0.f;
    const GuidePath& g = *mGuidePath;
    // Covers the paths a player has to draw, the excavators' included. White and black routes are
    // given by the level, so they add neither fuel nor length to the grading. Red 10, blue 5 and
    // one excavator path of 3 give 18.
    float sum = _GetFullLength(g.PositionsRed) + _GetFullLength(g.PositionsYellow) +
                _GetFullLength(g.PositionsGreen) + _GetFullLength(g.PositionsBlue);
    for (const auto& path : g.PositionsExcavator)
        sum += _GetFullLength(path);
    return sum;
}

void LevelManager::GetFullLength() {
    mfullLength = 0.f;
    if (!mGuidePath) return;
    const GuidePath& g = *mGuidePath;
    // Leaves the excavators out, unlike GetMapGuidePathsLength. GetLength does the same for the
    // drawn lines, so the two stored values cover the same colours.
    mfullLength = _GetFullLength(g.PositionsRed) + _GetFullLength(g.PositionsYellow) +
                  _GetFullLength(g.PositionsGreen) + _GetFullLength(g.PositionsBlue);
}

bool LevelManager::IsHaveGPLineR() const {
    return bool(mGPLineR);
}

void LevelManager::ClearGPLineRPositions() {
    // Empties the line but keeps its object, so points can be added again.
    if (ULine* l = mGPLineR.Get()) l->SetPoints({});
}

void LevelManager::SetGPLineRPosition(glm::vec3 p) {
    ULine* l = mGPLineR.Get();
    if (!l) return;
    auto points = l->Points();
    // Appends the point to those already there, at the height it is given; no fuel is charged.
    points.push_back(p);
    l->SetPoints(points);
}

float LevelManager::SumLineLengths(bool withExcavator) const {
    float sum = 0.f;
    for (UCar* car : Cars()) {
        const EColorType c = car->ColorType();
        // White and black lines never count, since the player does not draw them.
        if (!IsColorCar(c) && !(withExcavator && c == EColorType::ect_excavator)) continue;
        // Measured from the points themselves and not from Length(), which misses segments drawn
        // on unlimited fuel.
        if (ULine* line = car->Line()) sum += PolylineLength(line->Points());
    }
    return sum;
}

float LevelManager::GetCurrentLineLength() const {
    return SumLineLengths(true);
}

void LevelManager::GetLength() {
    mLength = SumLineLengths(false);
}

int LevelManager::GetClearanceStar(float length) const {
    // Float products on purpose: at exactly 1.3x or 1.8x the guide the grade is 2.
    const float guide = GasManager::Instance().mTipsLength;
    // Shorter is better. With a guide of 100, a length of 120 earns 3 stars, 150 earns 2 and 200
    // earns 1.
    if (length > 1.8f * guide) return 1;
    if (length >= 1.3f * guide) return 2;
    return 3;
}

}  // namespace carline
