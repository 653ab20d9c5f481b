/*
 * Maps layer names to small indices and keeps a symmetric bit matrix of which pairs collide. An
 * index is a slot in the name table, a row of the matrix and a bit position in a mask, so it stays
 * fixed once handed out. Names are added at the end and not removed.
 */
#include "platform/core/LayerRegistry.h"

namespace platform {

LayerRegistry::LayerRegistry() {
    mMatrix.fill(0xFFFFFFFFu);
    for (const char* n :
         {"Default", "Start", "End", "Ground", "Background", "Boundary", "RigidbodyObs", "Car", "UI"})
        GetOrAdd(n);
}

std::optional<int> LayerRegistry::Find(std::string_view name) const {
    for (int i = 0; i < mCount; ++i)
        if (mNames[size_t(i)] == name) return i;
    return std::nullopt;
}

int LayerRegistry::GetOrAdd(std::string_view name) {
    if (auto i = Find(name)) return *i;
    // A full table answers 0, the index of "Default", and drops the name.
    if (mCount >= kMaxLayers) return 0;
    mNames[size_t(mCount)] = std::string(name);
    return mCount++;
}

const std::string& LayerRegistry::Name(int layer) const {
    static const std::string kEmpty;
    return (layer >= 0 && layer < mCount) ? mNames[size_t(layer)] : kEmpty;
}

uint32_t LayerRegistry::Mask(std::initializer_list<std::string_view> names) const {
    uint32_t m = 0;
    // With the built-in order, Ground is 3 and Car is 7, so the two together give 0x08 | 0x80 =
    // 0x88.
    for (auto n : names)
        if (auto i = Find(n)) m |= 1u << *i;
    return m;
}

void LayerRegistry::SetCollides(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return;
    if (collide) {
        // Both rows change together so that Collides(a, b) equals Collides(b, a).
        mMatrix[size_t(a)] |= 1u << b;
        mMatrix[size_t(b)] |= 1u << a;
    } else {
        mMatrix[size_t(a)] &= ~(1u << b);
        mMatrix[size_t(b)] &= ~(1u << a);
    }
}

bool LayerRegistry::Collides(int a, int b) const {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return false;
    return (mMatrix[size_t(a)] >> b) & 1u;
}

}  // namespace platform
