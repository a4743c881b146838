/*
 * Tests that the application settings table is the one source of each setting's key, default and
 * struct member. It also tests loading from and saving to a settings store, and the fake ego size
 * range. A map-backed store stands in for persistent storage and counts its reads.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/base/AppSettings.h"

namespace wf {
namespace {

// Keeps values in a map and counts every ReadInt, so a test can check that loading skipped the
// store.
class MemoryStore : public SettingsStore {
  public:
    std::optional<int> ReadInt(std::string_view key) override {
        ++reads;
        auto it = values.find(std::string(key));
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void WriteInt(std::string_view key, int value) override { values[std::string(key)] = value; }

    std::map<std::string, int> values;
    int reads = 0;
};

TEST(AppSettings, DefaultsKeysAndMembersComeFromOneTable) {
    const AppSettings defaults;
    const std::map<std::string, int> expected = {
        {"FakeEgoX", 30},         {"FakeEgoY", 48},          {"UseBoxEgo", 0},
        {"GridLines", 0},         {"ScaleTracingImages", 1}, {"DontShowTraceScaleWarning", 0},
        {"UseAutoSuggest", 0},    {"AllowBraceSyntax", 0},   {"AutoLoadGame", 0},
        {"DupeNewCels", 1},       {"SCI01Compat", 0},        {"BrowseInfo", 1},
        {"ParamInfo", 1},         {"CodeCompletion", 1},     {"HoverTips", 1},
        {"CompileErrorSound", 1},
    };
    AppSettings marked;
    // Each table entry must carry the expected default, and a default-built AppSettings must hold
    // that value in the entry's member.
    for (const auto& s : kAppSettingsTable) {
        ASSERT_TRUE(expected.count(s.key)) << s.key;
        EXPECT_EQ(s.defaultValue, expected.at(s.key)) << s.key;
        EXPECT_EQ(defaults.*s.member, s.defaultValue) << s.key;
    }
    EXPECT_EQ(kAppSettingsTable.size(), expected.size());
    // No member is listed twice (each keeps the mark written through its own entry), and
    // none is left out of the table.
    for (std::size_t k = 0; k < kAppSettingsTable.size(); ++k) {
        // Writing 1000 + k through each entry and reading all marks back shows no two entries
        // share a member, since a later write would overwrite an earlier mark.
        marked.*kAppSettingsTable[k].member = static_cast<int>(1000 + k);
    }
    for (std::size_t k = 0; k < kAppSettingsTable.size(); ++k) {
        EXPECT_EQ(marked.*kAppSettingsTable[k].member, static_cast<int>(1000 + k));
    }
    // The table's 16 distinct int members fill the whole struct, so no member sits outside the
    // table.
    EXPECT_EQ(sizeof(AppSettings), expected.size() * sizeof(int));
}

TEST(AppSettings, LoadSaveAndResetToDefaults) {
    MemoryStore store;
    store.values = {{"FakeEgoX", 55}, {"SCI01Compat", 1}, {"HoverTips", 0}};
    AppSettings settings;
    LoadSettings(settings, store, false);
    EXPECT_EQ(settings.fakeEgoX, 55);
    EXPECT_EQ(settings.sci01Compat, 1);
    EXPECT_EQ(settings.hoverTips, 0);
    // A key missing from the store leaves the member at its default.
    EXPECT_EQ(settings.fakeEgoY, 48);  // missing key: default

    // Start-up with Shift: defaults without reading, then saved over the stored values.
    store.reads = 0;
    // With the third argument true, the load sets defaults and never reads the store; the save
    // then overwrites every stored value with its default.
    LoadSettings(settings, store, true);
    EXPECT_EQ(store.reads, 0);
    SaveSettings(settings, store);
    for (const auto& s : kAppSettingsTable) EXPECT_EQ(store.values.at(s.key), s.defaultValue);

    settings.allowBraceSyntax = 1;
    SaveSettings(settings, store);
    AppSettings again;
    LoadSettings(again, store, false);
    EXPECT_EQ(again.allowBraceSyntax, 1);
}

TEST(AppSettings, FakeEgoSizeRange) {
    for (auto [value, ok] :
         {std::pair{9, false}, {10, true}, {48, true}, {80, true}, {81, false}, {-30, false}}) {
        // The accepted range is 10 to 80 inclusive: 9 and 81 fail, the bounds pass, and negative
        // values fail.
        EXPECT_EQ(IsValidFakeEgoSize(value), ok) << value;
    }
}

}  // namespace
}  // namespace wf
