/*
 * Looks up a resource type by its lower-case name, ignoring case. Builds a type's open-file
 * filter, which for an unnamed type offers only all files.
 */
#include "core/resources/ResourceType.h"

#include "core/base/CaseFold.h"

namespace wf {

std::optional<ResourceType> TypeFromLowerName(std::string_view name) {
    for (const auto& info : kResourceTypes) {
        if (EqualsNoCase(info.lowerName, name)) return info.type;
    }
    return std::nullopt;
}

std::string TypeFileFilter(ResourceType type) {
    if (!IsNamedType(type)) return "All files (*.*)|*.*|";
    std::string lower = TypeLowerName(type);
    return std::string(TypeName(type)) + " resources (" + lower + ".*)|" + lower +
           ".*|All files (*.*)|*.*|";
}

}  // namespace wf
