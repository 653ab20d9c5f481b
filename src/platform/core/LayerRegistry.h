#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Named physics layers (at most 32) and which pairs of them collide. The
// engine starts with the layers the game relies on; more can be added.
class LayerRegistry {
  public:
    static constexpr int kMaxLayers = 32;
    LayerRegistry();

    // Index of a layer by name, adding it when `create` is set.
    std::optional<int> Find(std::string_view name) const;
    int GetOrAdd(std::string_view name);
    const std::string& Name(int layer) const;
    // Bit mask of the named layers; unknown names are ignored.
    uint32_t Mask(std::initializer_list<std::string_view> names) const;

    void SetCollides(int a, int b, bool collide);
    bool Collides(int a, int b) const;
    uint32_t CollisionMask(int layer) const { return mMatrix[size_t(layer)]; }

  private:
    std::array<std::string, kMaxLayers> mNames;
    std::array<uint32_t, kMaxLayers> mMatrix;
    int mCount = 0;
};

}  // namespace platform
