/*
 * Reads and writes a bound object through type-erased field callbacks, noting problems in the read
 * context and going on to the next field. The callbacks cast the void pointer unchecked, so the
 * typed Read goes through Accepts before it reaches ReadErased.
 */
#include "platform/json/JsonFieldTable.h"

#include <fmt/format.h>

namespace platform {

const JsonFieldTable::Field* JsonFieldTable::Find(std::string_view name) const {
    const Field* caseless = nullptr;
    for (const Field& field : mFields) {
        if (field.name == name) return &field;
        // The loop runs on after a caseless match, because a later field may still match exactly.
        if (caseless == nullptr && detail::EqualsIgnoringCase(field.name, name)) caseless = &field;
    }
    return caseless;
}

bool JsonFieldTable::ReadErased(const Json& obj, void* object, JsonReadContext& ctx) const {
    // Null counts as success and leaves the object as it was.
    if (obj.is_null()) return true;
    if (!obj.is_object()) {
        ctx.Fail(detail::Expected("an object", obj));
        return false;
    }
    // The context may hold failures from earlier reads, so success means the count did not grow
    // here.
    const int before = ctx.Failures();
    for (const Field& field : mFields) {
        if (const Json* member = detail::FindMember(obj, field.name)) {
            auto scope = ctx.Member(field.name);
            field.read(*member, object, ctx);
        }
    }
    if (ctx.Options().reportUnknown) detail::ReportUnknownMembers(obj, mNames, ctx);
    return ctx.Failures() == before;
}

Json JsonFieldTable::WriteErased(const void* object) const {
    Json obj = Json::object();
    for (const Field& field : mFields)
        obj[std::string(field.name)] = field.write(object);
    return obj;
}

bool JsonFieldTable::Accepts(std::type_index type, JsonReadContext& ctx) const {
    if (type == mType) return true;
    ctx.Fail(fmt::format("field table of {} used to read a {}", mType.name(), type.name()));
    return false;
}

}  // namespace platform
