/*
 * Moves a light over a list of tiles and rests it on a prize drawn before the first hop. Start
 * draws the prize and lights the first tile; Update then counts down and hops or finishes.
 * Positions index mWLlist, while the callbacks and mLit carry the tile numbers stored there.
 */
#include "economy/home/WalkingLantern.h"

#include "economy/garage/CarSkinGlobal.h"

namespace carline {

bool WalkingLantern::Start(std::vector<int> tiles, Pick pick) {
    if (Running() || tiles.empty() || !pick) return false;
    mWLlist = std::move(tiles);
    mPick = std::move(pick);
    mLit = -1;
    mWLindex = mPick(int(mWLlist.size()));
    if (mWLindex < 0 || mWLindex >= int(mWLlist.size())) mWLindex = 0;
    if (mWLlist.size() == 1) {
        mWLCurNumber = 0;
        if (onReveal) onReveal(Winner());
        return true;
    }
    mWLCurNumber = CarSkinGlobal::WLTotalNumbers - 1;
    // The first hop takes the prize as the current position, so the light does not begin on it.
    mWLCurIndex = mWLindex;
    mWLTime = CarSkinGlobal::WLInitTime;
    mWLCurTime = mWLTime;
    Hop(true);
    return true;
}

void WalkingLantern::Update(float dt) {
    if (!Running()) return;
    mWLCurTime -= dt;
    if (mWLCurTime > 0.f) return;
    --mWLCurNumber;
    if (mWLCurNumber <= 0) {
        Finish();
        return;
    }
    mWLTime += CarSkinGlobal::WLAddTime;
    mWLCurTime = mWLTime;
    Hop(false);
}

void WalkingLantern::Hop(bool first) {
    if (!first) Unlight();
    // Any tile but the one lit last, so the light always moves (and may
    // pass over the prize on its way).
    const int others = int(mWLlist.size()) - 1;
    int next = mPick(others);
    if (next < 0 || next >= others) next = 0;
    // The draw covers one position fewer than the list; results from the current position upward
    // move up by one to skip it. At position 2 of 5, draws 0 to 3 become 0, 1, 3 and 4.
    if (next >= mWLCurIndex) ++next;
    mWLCurIndex = next;
    Light(next);
}

void WalkingLantern::Finish() {
    mWLCurNumber = 0;
    Unlight();
    mWLCurIndex = mWLindex;
    Light(mWLindex);
    if (onReveal) onReveal(Winner());
}

void WalkingLantern::Light(int position) {
    mLit = mWLlist[position];
    if (onLight) onLight(mLit);
}

void WalkingLantern::Unlight() {
    if (mLit < 0) return;
    const int tile = mLit;
    mLit = -1;
    if (onUnlight) onUnlight(tile);
}

}  // namespace carline
