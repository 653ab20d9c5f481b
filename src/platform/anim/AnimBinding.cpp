/*
 * Writes sampled clip values onto the objects below one root, blended against the pose each object
 * had when first looked up. Find fills a cache from path to target, which Bind clears and then
 * refills from the clips' timelines. Apply samples each timeline and hands the value to Write, and
 * the ApplySetup methods go back to the stored pose. Bind has to come first: without a root a
 * lookup fails, and the miss stays cached.
 */
#include "platform/anim/AnimBinding.h"

#include "platform/anim/AnimColorTarget.h"
#include "platform/core/GameObject.h"
#include "platform/json/JsonErrors.h"
#include "platform/ui/Graphic.h"

namespace platform {

namespace {

// Colour goes to an AnimColorTarget if the object has one, else to its UI graphic.
struct ColorAccess {
    AnimColorTarget* target = nullptr;
    Graphic* graphic = nullptr;
    explicit operator bool() const { return target || graphic; }
    glm::vec4 Get() const { return target ? target->AnimColor() : graphic->color; }
    void Set(const glm::vec4& c) const {
        if (target)
            target->SetAnimColor(c);
        else
            graphic->color = c;
    }
};

// An AnimColorTarget wins wherever it sits in the component list, so the scan goes on after the
// first Graphic and stops early only for a target. With neither kind the result tests false, and
// Get and Set must not be called on it, since both would use a null graphic.
ColorAccess ColorTargetOf(GameObject& object) {
    ColorAccess access;
    for (auto& c : object.Components()) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<AnimColorTarget*>(c.get())) return {t, nullptr};
        if (!access.graphic) access.graphic = dynamic_cast<Graphic*>(c.get());
    }
    return access;
}

}  // namespace

void AnimBinding::Bind(GameObject& root, const std::vector<const AnimClip*>& clips, const std::string& file,
                       JsonErrors& errors) {
    mRoot = Ref<GameObject>(&root);
    mTargets.clear();
    for (const AnimClip* clip : clips) {
        for (const auto& timeline : clip->timelines) {
            // Has to be read before Find, which adds the path to the map even on a miss. Asked
            // afterwards it would always be true, and a missing object would never be reported.
            const bool known = mTargets.count(timeline.target) > 0;
            Target* target = Find(timeline.target);
            const std::string field = clip->name + ".timelines." + timeline.target;
            if (!target) {
                if (!known)
                    errors.Add({file, field, 0,
                                "no object \"" + timeline.target + "\" below \"" + root.Name() + "\""});
                continue;
            }
            const bool colour = timeline.property == AnimClip::Property::Color ||
                                timeline.property == AnimClip::Property::Alpha;
            // The target stays bound after this error; Write skips the colour and other properties
            // still animate.
            if (colour && !ColorTargetOf(*target->object))
                errors.Add({file, field + "." + AnimClip::PropertyName(timeline.property), 0,
                            "object \"" + timeline.target + "\" has no colour receiver"});
        }
    }
}

GameObject* AnimBinding::Object(const std::string& path) {
    Target* t = Find(path);
    return t ? t->object.Get() : nullptr;
}

// The pointer stays valid while further paths are added, because std::map does not move its
// elements; the clear in Bind ends it. The setup pose is captured here, so the first lookup must
// happen before anything has animated the object.
AnimBinding::Target* AnimBinding::Find(const std::string& path) {
    if (auto it = mTargets.find(path); it != mTargets.end()) return it->second.object ? &it->second : nullptr;
    GameObject* root = mRoot.Get();
    GameObject* object = !root ? nullptr : path.empty() ? root : root->Find(path);
    Target& t = mTargets[path];  // a missing object is remembered too, so it is looked up once
    if (!object) return nullptr;
    t.object = Ref<GameObject>(object);
    const Transform& tf = object->GetTransform();
    t.setup.position = tf.LocalPosition();
    t.setup.euler = tf.LocalEulerAngles();
    t.setup.scale = tf.LocalScale();
    t.setup.active = object->ActiveSelf();
    if (auto c = ColorTargetOf(*object)) t.setup.color = c.Get();
    return &t;
}

void AnimBinding::Apply(const AnimClip& clip, float time, float weight) {
    for (const auto& timeline : clip.timelines)
        if (Target* target = Find(timeline.target))
            Write(*target, timeline, AnimClip::Sample(timeline, time), weight);
}

// At weight 0 Write yields the setup value whatever it is given, so the zero vector is only a
// placeholder. Frame timelines are left alone.
void AnimBinding::ApplySetup(const AnimClip& clip) {
    for (const auto& timeline : clip.timelines)
        if (Target* target = Find(timeline.target)) Write(*target, timeline, glm::vec4(0.f), 0.f);
}

// Restores the full transform, active flag and colour of each target, whether keyed or not, where
// ApplySetup touches keyed properties only. Children switched by a Frame timeline are restored
// only if they are targets themselves.
void AnimBinding::ApplySetupAll() {
    for (auto& [path, target] : mTargets) {
        GameObject* object = target.object.Get();
        if (!object) continue;
        Transform& tf = object->GetTransform();
        tf.SetLocalPosition(target.setup.position);
        tf.SetLocalEulerAngles(target.setup.euler);
        tf.SetLocalScale(target.setup.scale);
        object->SetActive(target.setup.active);
        if (auto c = ColorTargetOf(*object)) c.Set(target.setup.color);
    }
}

void AnimBinding::Write(Target& target, const AnimClip::Timeline& timeline, const glm::vec4& value,
                        float weight) {
    GameObject* object = target.object.Get();
    if (!object) return;
    Transform& tf = object->GetTransform();
    const Setup& s = target.setup;
    const int n = timeline.arity;
    // Parts the timeline does not key come from the setup pose.
    auto blend3 = [&](const glm::vec3& setup, glm::vec3 keyed) { return setup + (keyed - setup) * weight; };
    switch (timeline.property) {
        case AnimClip::Property::Position: {
            glm::vec3 v = s.position;
            for (int i = 0; i < n; ++i)
                v[i] = value[i];
            // With setup x 2, keyed x 6 and weight 0.25 the result is 2 + (6 - 2) * 0.25 = 3. At
            // arity 2, z was copied from the setup and stays there at any weight.
            tf.SetLocalPosition(blend3(s.position, v));
            break;
        }
        case AnimClip::Property::Rotation: {
            glm::vec3 v = s.euler;
            // A single number turns the object about z and leaves x and y at the setup pose.
            if (n == 1)
                v.z = value.x;
            else
                for (int i = 0; i < n; ++i)
                    v[i] = value[i];
            tf.SetLocalEulerAngles(blend3(s.euler, v));
            break;
        }
        case AnimClip::Property::Scale: {
            glm::vec3 v = s.scale;
            // A single number scales all three axes alike.
            if (n == 1)
                v = glm::vec3(value.x);
            else
                for (int i = 0; i < n; ++i)
                    v[i] = value[i];
            tf.SetLocalScale(blend3(s.scale, v));
            break;
        }
        case AnimClip::Property::Color:
        case AnimClip::Property::Alpha: {
            auto c = ColorTargetOf(*object);
            if (!c) break;
            // Starts from the live colour to keep what other timelines wrote, but each keyed
            // channel is blended from the setup colour, so repeated calls do not build up.
            glm::vec4 v = c.Get();
            // Only the keyed channels change, so an alpha timeline and an RGB one combine.
            if (timeline.property == AnimClip::Property::Alpha)
                v.a = s.color.a + (value.x - s.color.a) * weight;
            else
                for (int i = 0; i < n; ++i)
                    v[i] = s.color[i] + (value[i] - s.color[i]) * weight;
            c.Set(v);
            break;
        }
        case AnimClip::Property::Active:
            // A flag cannot be blended, so any weight above 0 takes the keyed value, which a clip
            // read from JSON stores as 1 or 0.
            object->SetActive(weight > 0.f ? value.x > 0.5f : s.active);
            break;
        case AnimClip::Property::Frame: {
            // Sprite frames: exactly one named child shows; the setup pose leaves them as they are.
            if (weight <= 0.f) break;
            const size_t key = size_t(value.x);
            // Sample gives index 0 for a timeline without keys, and this test then prevents
            // reading keys[0].
            if (key >= timeline.keys.size()) break;
            const std::string& shown = timeline.keys[key].frame;
            for (auto& child : object->Children())
                child->SetActive(child->Name() == shown);
            break;
        }
    }
}

}  // namespace platform
