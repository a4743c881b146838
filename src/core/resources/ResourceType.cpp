#include "core/resources/ResourceType.h"

#include <cctype>

namespace wf {

int TypeFromLowerName(std::string_view name) {
    for (const auto& info : kResourceTypes) {
        std::string_view candidate = info.lowerName;
        if (candidate.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(name[i])) == candidate[i];
        }
        if (same) return static_cast<int>(info.type);
    }
    return -1;
}

std::string TypeFileFilter(int type) {
    if (!IsNamedType(type)) return "All files (*.*)|*.*|";
    std::string lower = TypeLowerName(type);
    return std::string(TypeName(type)) + " resources (" + lower + ".*)|" + lower +
           ".*|All files (*.*)|*.*|";
}

}  // namespace wf
