/*
 * Turns a JSON asset into a list of clips and a map of skins, then serves lookups by name. Reading
 * tolerates errors: each problem is reported with its place in the file and only the affected part
 * is left out. Lookups return pointers into the object's own containers, so callers such as
 * SkeletonAnimation must keep the data alive while they use them.
 */
#include "platform/anim/SkeletonData.h"

#include "platform/json/JsonReadContext.h"

namespace platform {

SkeletonData SkeletonData::Read(const Json& json, const std::string& file, JsonErrors& errors) {
    SkeletonData data;
    data.mFile = file;
    JsonReadContext ctx(errors, file);
    if (!json.is_object()) {
        ctx.Fail(std::string("expected an object, got ") + json.type_name());
        return data;
    }
    // Missing animations are an error but do not end the read, so the skins are still loaded;
    // missing skins are accepted silently.
    if (auto anims = json.find("animations"); anims == json.end() || !anims->is_object()) {
        auto scope = ctx.Member("animations");
        ctx.Fail("expected an object of animations by name");
    } else {
        auto scope = ctx.Member("animations");
        for (auto it = anims->begin(); it != anims->end(); ++it) {
            auto nameScope = ctx.Member(it.key());
            data.mAnimations.push_back(AnimClip::Read(*it, it.key(), ctx));
        }
    }
    if (auto skins = json.find("skins"); skins != json.end()) {
        auto scope = ctx.Member("skins");
        if (!skins->is_object()) {
            ctx.Fail("expected an object of skins by name");
            return data;
        }
        for (auto skin = skins->begin(); skin != skins->end(); ++skin) {
            auto skinScope = ctx.Member(skin.key());
            // Creates the skin before its value is checked, so a malformed one still exists with
            // no entries and FindSkin does not return null for it.
            auto& entries = data.mSkins[skin.key()];
            if (!skin->is_object()) {
                ctx.Fail("expected an object of objects to show, hide or choose a child of");
                continue;
            }
            for (auto e = skin->begin(); e != skin->end(); ++e) {
                auto entryScope = ctx.Key(e.key());
                SkinEntry entry;
                // A key of "." is stored as an empty target.
                entry.target = e.key() == "." ? std::string() : e.key();
                // The value's type picks the kind of entry: true or false keeps isChoice false and
                // sets the active flag, while a string names the child to show.
                if (e->is_boolean()) {
                    entry.active = e->get<bool>();
                } else if (e->is_string()) {
                    entry.isChoice = true;
                    entry.child = e->get<std::string>();
                } else {
                    ctx.Fail(std::string("expected true, false or a child name, got ") + e->type_name());
                    // Drops this entry only; those before and after it in the skin are kept.
                    continue;
                }
                entries.push_back(std::move(entry));
            }
        }
    }
    return data;
}

const AnimClip* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : mAnimations)
        if (a.name == name) return &a;
    return nullptr;
}

// Null means there is no such skin, which differs from a pointer to an empty list. The map's
// transparent comparison lets the view be looked up without building a string.
const std::vector<SkeletonData::SkinEntry>* SkeletonData::FindSkin(std::string_view name) const {
    auto it = mSkins.find(name);
    return it == mSkins.end() ? nullptr : &it->second;
}

std::vector<const AnimClip*> SkeletonData::Clips() const {
    std::vector<const AnimClip*> clips;
    for (const auto& a : mAnimations)
        clips.push_back(&a);
    return clips;
}

// The names are copies in the map's sorted order, not the order of the file.
std::vector<std::string> SkeletonData::SkinNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entries] : mSkins)
        names.push_back(name);
    return names;
}

}  // namespace platform
