#pragma once

#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/LineRibbon.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderComponent.h"

namespace platform {

enum class LineAlignment { Flat, View };

CL_JSON_ENUM_NAMES(LineAlignment, std::pair{std::string_view("flat"), LineAlignment::Flat},
                   std::pair{std::string_view("view"), LineAlignment::View})

// A polyline drawn as a flat ribbon with round joins and caps: the paths
// drawn on the road and the guide lines. Points are in world space unless
// `useWorldSpace` is off (then in the object's space). A Flat ribbon faces
// the object's up axis (the ground's normal); a View ribbon turns to face
// the camera. The default material is unlit, two-sided and pulled towards
// the camera in depth so it never fights with the road under it.
class LineRenderer : public RenderComponent {
  public:
    LineRenderer();
    RenderKind Kind() const override { return RenderKind::Line; }

    void SetPositions(std::span<const glm::vec3> positions);
    const std::vector<glm::vec3>& Positions() const { return mPositions; }
    int PositionCount() const { return int(mPositions.size()); }
    // Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (reading gives the origin).
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;

    float StartWidth() const { return mStartWidth; }
    float EndWidth() const { return mEndWidth; }
    void SetWidth(float start, float end);
    float WidthMultiplier() const { return mWidthMultiplier; }
    void SetWidthMultiplier(float m);
    const glm::vec4& StartColor() const { return mStartColor; }
    const glm::vec4& EndColor() const { return mEndColor; }
    void SetColors(const glm::vec4& start, const glm::vec4& end);
    void SetColor(const glm::vec4& color) { SetColors(color, color); }
    int CornerVertices() const { return mCornerVertices; }
    int CapVertices() const { return mCapVertices; }
    void SetCornerVertices(int n);
    void SetCapVertices(int n);
    LineAlignment Alignment() const { return mAlignment; }
    void SetAlignment(LineAlignment a);
    bool UseWorldSpace() const { return mUseWorldSpace; }
    void SetUseWorldSpace(bool world);
    bool Loop() const { return mLoop; }
    void SetLoop(bool loop);
    // Height above the points, along the ribbon's normal.
    void SetLift(float lift);
    float Lift() const { return mLift; }

    const std::shared_ptr<Material>& GetMaterial() const { return mMaterial; }
    void SetMaterial(std::shared_ptr<Material> material);

    // Sum of the distances between consecutive points.
    float Length() const;

    // The ribbon in world space, rebuilt when something changed; `viewForward`
    // matters only for View alignment.
    const Mesh& Geometry(const glm::vec3& viewForward = {0.f, 0.f, 1.f});

  private:
    void Touch() { mDirty = true; }

    std::vector<glm::vec3> mPositions;
    float mStartWidth = 1.f, mEndWidth = 1.f, mWidthMultiplier = 1.f;
    glm::vec4 mStartColor{1.f}, mEndColor{1.f};
    int mCornerVertices = 4, mCapVertices = 4;
    LineAlignment mAlignment = LineAlignment::Flat;
    bool mUseWorldSpace = true;
    bool mLoop = false;
    float mLift = 0.01f;
    std::shared_ptr<Material> mMaterial;

    std::shared_ptr<Mesh> mMesh;
    bool mDirty = true;
    glm::mat4 mBuiltMatrix{1.f};
    glm::vec3 mBuiltNormal{0.f};

    Material MaterialValue() const { return *mMaterial; }
    void SetMaterialValue(Material m) { SetMaterial(std::make_shared<Material>(std::move(m))); }

    friend constexpr auto ClJsonFields(JsonTag<LineRenderer>) {
        return std::make_tuple(JsonMember<LineRenderer>("positions", &LineRenderer::mPositions),
                               JsonMember<LineRenderer>("startWidth", &LineRenderer::mStartWidth),
                               JsonMember<LineRenderer>("endWidth", &LineRenderer::mEndWidth),
                               JsonMember<LineRenderer>("widthMultiplier", &LineRenderer::mWidthMultiplier),
                               JsonMember<LineRenderer>("startColor", &LineRenderer::mStartColor),
                               JsonMember<LineRenderer>("endColor", &LineRenderer::mEndColor),
                               JsonMember<LineRenderer>("cornerVertices", &LineRenderer::mCornerVertices),
                               JsonMember<LineRenderer>("capVertices", &LineRenderer::mCapVertices),
                               JsonMember<LineRenderer>("alignment", &LineRenderer::mAlignment),
                               JsonMember<LineRenderer>("useWorldSpace", &LineRenderer::mUseWorldSpace),
                               JsonMember<LineRenderer>("loop", &LineRenderer::mLoop),
                               JsonMember<LineRenderer>("lift", &LineRenderer::mLift),
                               JsonProperty<LineRenderer>("material", &LineRenderer::MaterialValue,
                                                          &LineRenderer::SetMaterialValue));
    }
};

}  // namespace platform
