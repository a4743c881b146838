#pragma once
// QtSettingsStore: the user settings store over QSettings, organisation "Larkmoors",
// application "Wrenpaintbox", every value in the section "Wrenpaintbox".

#include <QSettings>

#include "core/base/AppSettings.h"

namespace wf::app {

/// Reads and writes the integer settings and the recent-game list in QSettings.
class QtSettingsStore : public wf::SettingsStore {
  public:
    QtSettingsStore();
    std::optional<int> ReadInt(std::string_view key) override;
    void WriteInt(std::string_view key, int value) override;

    /// The recent-game folders, newest first.
    QStringList RecentGames();
    void SetRecentGames(const QStringList& folders);
    QSettings& Settings() { return settings_; }

  private:
    QSettings settings_;
};

}  // namespace wf::app
