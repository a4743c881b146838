/*
 * Copies every setting in kAppSettingsTable between AppSettings and a store through each entry's
 * member pointer. Loading uses the entry's default when told to, or when the store has no value
 * for the key.
 */
#include "core/base/AppSettings.h"

namespace wf {

void LoadSettings(AppSettings& settings, SettingsStore& store, bool useDefaults) {
    for (const auto& s : kAppSettingsTable) {
        settings.*s.member =
            useDefaults ? s.defaultValue : store.ReadInt(s.key).value_or(s.defaultValue);
    }
}

void SaveSettings(const AppSettings& settings, SettingsStore& store) {
    for (const auto& s : kAppSettingsTable) store.WriteInt(s.key, settings.*s.member);
}

}  // namespace wf
