/*
 * Builds a controller from JSON in three passes: the states, then the names that refer to states,
 * then the transitions. Problems are reported through the read context and the faulty part is
 * dropped or replaced, so Read returns whatever could be used. What remains refers only to states
 * that exist, and Animator relies on this when it dereferences FindState results for "next" and
 * transition targets.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/json/JsonReadContext.h"

namespace platform {

namespace {

// A missing member and one that is not a string fail alike, and `out` is left untouched, so
// callers must check for optional members first.
bool ReadString(const Json& obj, const char* member, std::string& out, JsonReadContext& ctx) {
    auto scope = ctx.Member(member);
    auto it = obj.find(member);
    if (it == obj.end() || !it->is_string()) {
        ctx.Fail("expected a name");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

AnimatorController AnimatorController::Read(const Json& json, const std::string& file, JsonErrors& errors) {
    AnimatorController c;
    c.mFile = file;
    JsonReadContext ctx(errors, file);
    if (!json.is_object()) {
        ctx.Fail(std::string("expected an object, got ") + json.type_name());
        return c;
    }
    auto states = json.find("states");
    // An empty object is refused too, because the default state below is taken from front().
    if (states == json.end() || !states->is_object() || states->empty()) {
        auto scope = ctx.Member("states");
        ctx.Fail("expected an object of states by name");
        return c;
    }
    {
        auto scope = ctx.Member("states");
        for (auto it = states->begin(); it != states->end(); ++it) {
            auto nameScope = ctx.Member(it.key());
            // The clip is stored even when parts of it were reported, so other states can still
            // refer to its name.
            AnimClip clip = AnimClip::Read(*it, it.key(), ctx);
            if (it->is_object()) {
                if (auto loop = it->find("loop"); loop != it->end()) {
                    auto loopScope = ctx.Member("loop");
                    if (loop->is_boolean())
                        clip.loop = loop->get<bool>();
                    else
                        ctx.Fail("expected true or false");
                }
                if (it->contains("next")) ReadString(*it, "next", clip.next, ctx);
            }
            c.mStates.push_back(std::move(clip));
        }
    }
    // Checked only after all states are read, since "next" may name a state that comes later.
    for (auto& s : c.mStates) {
        if (s.next.empty() || c.FindState(s.next)) continue;
        // The scopes of the reading loop have closed, so the path to the member is built again for
        // the message.
        auto scope = ctx.Member("states");
        auto stateScope = ctx.Member(s.name);
        auto nextScope = ctx.Member("next");
        ctx.Fail("no state \"" + s.next + "\"");
        s.next.clear();  // the state just ends
    }
    // Without a usable "defaultState", the first state read is the default.
    c.mDefault = c.mStates.front().name;
    if (json.contains("defaultState")) {
        std::string name;
        if (ReadString(json, "defaultState", name, ctx)) {
            if (c.FindState(name)) {
                c.mDefault = name;
            } else {
                // ReadString closed its own scope on return, so this error needs a new one.
                auto scope = ctx.Member("defaultState");
                ctx.Fail("no state \"" + name + "\"");
            }
        }
    }
    if (auto transitions = json.find("transitions"); transitions != json.end()) {
        auto scope = ctx.Member("transitions");
        if (!transitions->is_array()) ctx.Fail("expected an array of transitions");
        for (size_t i = 0; transitions->is_array() && i < transitions->size(); ++i) {
            auto indexScope = ctx.Index(i);
            const Json& t = (*transitions)[i];
            Transition tr;
            // Reading stops at the first bad field. ReadString has already reported it, which
            // leaves only the non-object case to report here.
            if (!t.is_object() || !ReadString(t, "from", tr.from, ctx) ||
                !ReadString(t, "trigger", tr.trigger, ctx) || !ReadString(t, "to", tr.to, ctx)) {
                if (!t.is_object()) ctx.Fail("expected a transition object");
                continue;
            }
            // The wildcard is accepted for "from" alone; a "to" of "*" is looked up like any other
            // name.
            if ((tr.from != "*" && !c.FindState(tr.from)) || !c.FindState(tr.to)) {
                ctx.Fail("transition between unknown states \"" + tr.from + "\" and \"" + tr.to + "\"");
                continue;
            }
            // File order is kept, and it decides which transition Animator takes when several
            // match.
            c.mTransitions.push_back(std::move(tr));
        }
    }
    return c;
}

// The pointer leads into mStates, so it is valid only while this controller lives and its list
// does not grow.
const AnimClip* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : mStates)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<const AnimClip*> AnimatorController::Clips() const {
    std::vector<const AnimClip*> clips;
    for (const auto& s : mStates)
        clips.push_back(&s);
    return clips;
}

}  // namespace platform
