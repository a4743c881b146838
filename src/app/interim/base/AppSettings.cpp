/*
 * Moves the settings between an AppSettings and a SettingsStore by walking kAppSettingsTable and
 * reaching each field through its pointer to member.
 */
#include "base/AppSettings.h"

namespace wf {

void LoadSettings(AppSettings& settings, SettingsStore& store, bool useDefaults) {
    for (const auto& info : kAppSettingsTable) {
        std::optional<int> value = useDefaults ? std::nullopt : store.ReadInt(info.key);
        // A key the store lacks, or any key when useDefaults is set, takes the table's default.
        settings.*info.member = value.value_or(info.defaultValue);
    }
}

void SaveSettings(const AppSettings& settings, SettingsStore& store) {
    // Every setting is written, in table order, whether or not it differs from its default.
    for (const auto& info : kAppSettingsTable) store.WriteInt(info.key, settings.*info.member);
}

}  // namespace wf
