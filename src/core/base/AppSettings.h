#pragma once
// The user options of the application: one integer per setting, declared once in
// kAppSettingsTable (settings key, default, member). Loading, saving and the defaults are all
// derived from that table; the settings store itself is injected (the app uses QSettings under
// kSettingsCompany / kSettingsApplication).

#include <array>
#include <optional>
#include <string_view>

namespace wf {

/// Organisation and application names the settings are stored under.
inline constexpr const char* kSettingsCompany = "Larkmoors";
inline constexpr const char* kSettingsApplication = "Wrenpaintbox";

/// The user options. Booleans are 0 or 1. A new object holds the defaults of the table.
struct AppSettings {
    AppSettings();

    int fakeEgoX;                   ///< width of the box drawn as the fake ego
    int fakeEgoY;                   ///< height of that box
    int useBoxEgo;                  ///< draw the fake ego as a box
    int gridLines;                  ///< grid lines in the pic editor's drawing controls
    int scaleTracingImages;         ///< scale a tracing image to the pic size
    int dontShowTraceScaleWarning;  ///< suppress the tracing-scale warning
    int useAutoSuggest;             ///< word drop-down in word-entry fields
    int allowBraceSyntax;           ///< the Lisp-syntax grammar variant flag
    int autoLoadGame;               ///< reopen the most recent game at start-up
    int dupeNewCels;                ///< a new cel starts as a copy of the current one
    int sci01Compat;                ///< SCI01 meaning of compression method numbers
    int browseInfo;                 ///< build the class browser in the background (hover tips,
                                    ///< completion and Go to definition stand on it)
    int paramInfo;                  ///< parameter information while typing
    int codeCompletion;             ///< completions while typing
    int hoverTips;                  ///< tool tips over identifiers
    int compileErrorSound;          ///< sound when a compile ends with errors
};

/// One setting: its key in the settings store, its default and where it lives.
struct AppSettingInfo {
    const char* key;
    int defaultValue;
    int AppSettings::*member;
};

/// Every setting, in the order they are stored.
inline constexpr std::array<AppSettingInfo, 16> kAppSettingsTable = {{
    {"FakeEgoX", 30, &AppSettings::fakeEgoX},
    {"FakeEgoY", 48, &AppSettings::fakeEgoY},
    {"UseBoxEgo", 0, &AppSettings::useBoxEgo},
    {"GridLines", 0, &AppSettings::gridLines},
    {"ScaleTracingImages", 1, &AppSettings::scaleTracingImages},
    {"DontShowTraceScaleWarning", 0, &AppSettings::dontShowTraceScaleWarning},
    {"UseAutoSuggest", 0, &AppSettings::useAutoSuggest},
    {"AllowBraceSyntax", 0, &AppSettings::allowBraceSyntax},
    {"AutoLoadGame", 0, &AppSettings::autoLoadGame},
    {"DupeNewCels", 1, &AppSettings::dupeNewCels},
    {"SCI01Compat", 0, &AppSettings::sci01Compat},
    {"BrowseInfo", 1, &AppSettings::browseInfo},
    {"ParamInfo", 1, &AppSettings::paramInfo},
    {"CodeCompletion", 1, &AppSettings::codeCompletion},
    {"HoverTips", 1, &AppSettings::hoverTips},
    {"CompileErrorSound", 1, &AppSettings::compileErrorSound},
}};

inline AppSettings::AppSettings() {
    for (const auto& s : kAppSettingsTable) this->*s.member = s.defaultValue;
}

/// A per-user key-value store of integers (the app's is QSettings).
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    /// The stored value of a key, or nothing when it has none.
    virtual std::optional<int> ReadInt(std::string_view key) = 0;
    /// Stores a value under a key.
    virtual void WriteInt(std::string_view key, int value) = 0;
};

/// Reads every setting from the store; a missing key takes its default. With useDefaults the
/// store is not read and every value takes its default (start-up with Shift held).
void LoadSettings(AppSettings& settings, SettingsStore& store, bool useDefaults);

/// Writes every setting to the store.
void SaveSettings(const AppSettings& settings, SettingsStore& store);

/// Smallest and largest fake-ego width or height the Preferences dialog accepts.
inline constexpr int kFakeEgoMinSize = 10;
inline constexpr int kFakeEgoMaxSize = 80;

/// True when a fake-ego width or height lies in 10..80.
inline constexpr bool IsValidFakeEgoSize(int value) {
    return value >= kFakeEgoMinSize && value <= kFakeEgoMaxSize;
}

}  // namespace wf
