#pragma once
// Interim copy of core's user settings table, used only until core provides base/AppSettings.h
// (the build picks core's header as soon as it exists).

#include <array>
#include <optional>
#include <string_view>

namespace wf {

/// The user options, one 32-bit integer each (booleans are 0 or 1).
struct AppSettings {
    int FakeEgoX = 30, FakeEgoY = 48, UseBoxEgo = 0, GridLines = 0, ScaleTracingImages = 1,
        DontShowTraceScaleWarning = 0, UseAutoSuggest = 0, AllowBraceSyntax = 0, AutoLoadGame = 0,
        DupeNewCels = 1, SCI01Compat = 0, BrowseInfo = 0, ParamInfo = 1, CodeCompletion = 1,
        HoverTips = 1, CompileErrorSound = 1;
};

/// One setting: its key in the store, its default and its member.
struct AppSettingInfo {
    const char* key;
    int defaultValue;
    int AppSettings::*member;
};

/// Every setting, in the order of the table the stores use.
inline constexpr std::array<AppSettingInfo, 16> kAppSettingsTable = {{
    {"FakeEgoX", 30, &AppSettings::FakeEgoX},
    {"FakeEgoY", 48, &AppSettings::FakeEgoY},
    {"UseBoxEgo", 0, &AppSettings::UseBoxEgo},
    {"GridLines", 0, &AppSettings::GridLines},
    {"ScaleTracingImages", 1, &AppSettings::ScaleTracingImages},
    {"DontShowTraceScaleWarning", 0, &AppSettings::DontShowTraceScaleWarning},
    {"UseAutoSuggest", 0, &AppSettings::UseAutoSuggest},
    {"AllowBraceSyntax", 0, &AppSettings::AllowBraceSyntax},
    {"AutoLoadGame", 0, &AppSettings::AutoLoadGame},
    {"DupeNewCels", 1, &AppSettings::DupeNewCels},
    {"SCI01Compat", 0, &AppSettings::SCI01Compat},
    {"BrowseInfo", 0, &AppSettings::BrowseInfo},
    {"ParamInfo", 1, &AppSettings::ParamInfo},
    {"CodeCompletion", 1, &AppSettings::CodeCompletion},
    {"HoverTips", 1, &AppSettings::HoverTips},
    {"CompileErrorSound", 1, &AppSettings::CompileErrorSound},
}};

/// A per-user key-value store of integers.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<int> ReadInt(std::string_view key) = 0;
    virtual void WriteInt(std::string_view key, int value) = 0;
};

/// Reads every setting from the store (missing keys take their defaults); with `useDefaults`
/// every value takes its default.
void LoadSettings(AppSettings& settings, SettingsStore& store, bool useDefaults);
/// Writes every setting to the store.
void SaveSettings(const AppSettings& settings, SettingsStore& store);
/// True for a fake-ego size the Preferences accept (10..80).
inline constexpr bool IsValidFakeEgoSize(int size) { return size >= 10 && size <= 80; }

}  // namespace wf
