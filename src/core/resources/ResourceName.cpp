/*
 * Makes resource display names from game.ini keys and values, and checks names users give.
 */
#include "core/resources/ResourceName.h"

#include <cstdio>

#include "core/base/IniFile.h"
#include "core/resources/ResourceType.h"

namespace wf {

std::string DefaultResourceName(int number) {
    char key[16];
    // Number 5 gives "n005"; a number above 999 is printed whole ("n1234").
    std::snprintf(key, sizeof key, "n%03d", number);
    return key;
}

std::string ResourceNameIn(const IniFile* ini, ResourceType type, int number) {
    if (!IsNamedType(type)) return "";
    std::string key = DefaultResourceName(number);
    if (!ini) return key;
    auto value = ini->Get(TypeName(type), key);
    if (!value) return key;
    // An over-long name from game.ini is cut to 200 characters, not refused.
    if (value->size() > kMaxResourceNameLength) value->resize(kMaxResourceNameLength);
    return *value;
}

bool IsValidResourceName(std::string_view name) {
    // Only ASCII letters count as letters; an empty name passes because the loop never runs.
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == ' ' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string InvalidResourceNameMessage(std::string_view name) {
    return "Invalid resource name: " + std::string(name) +
           ".\nNames must consist of letters, numbers, spaces, '_', or '-'.";
}

}  // namespace wf
