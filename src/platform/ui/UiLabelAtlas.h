#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Image.h"

namespace platform {

// Where the interface's label pictures sit in one shared texture, so that the
// labels of a screen go out in one draw call instead of one each. Shelves of
// similar height fill from the top; each picture keeps a one-texel clear
// border so filtering never reads a neighbour. When a picture does not fit,
// the caller starts over with Reset() and places the frame's labels again.
// GL-free: the renderer uploads what Place reports as new.
class UiLabelAtlas {
  public:
    static constexpr int kSize = 1024;  // 4 MiB of RGBA

    struct Slot {
        glm::ivec4 rect{0};  // x, y, width, height of the picture itself, in texels
        bool fresh = false;  // placed just now: its texels still need uploading
    };

    // The picture's slot, placing it when new; nullopt when it does not fit.
    std::optional<Slot> Place(const std::shared_ptr<const Image>& image);
    // Forgets every slot; the texture's old texels are simply overwritten.
    void Reset();
    size_t Count() const { return mSlots.size(); }

  private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Entry {
        std::weak_ptr<const Image> image;
        glm::ivec4 rect{0};
    };
    std::vector<Shelf> mShelves;
    int mNextY = 0;
    std::map<const Image*, Entry> mSlots;
};

}  // namespace platform
