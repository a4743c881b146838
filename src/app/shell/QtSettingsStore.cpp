/*
 * Implements the settings store over QSettings. Integer settings live under one section, with keys
 * formed as "section/key". The recent-game list is kept as up to kRecentCount numbered keys
 * "File1".."File4" in its own section.
 */
#include "app/shell/QtSettingsStore.h"

namespace wf::app {

namespace {
constexpr const char* kSection = "Wrenpaintbox";
constexpr const char* kRecentSection = "Recent File List";
constexpr int kRecentCount = 4;

QString KeyOf(std::string_view key) {
    return QString::fromLatin1(kSection) + '/' + QString::fromUtf8(key.data(), key.size());
}
}  // namespace

QtSettingsStore::QtSettingsStore() : settings_("Larkmoors", "Wrenpaintbox") {}

// Returns nothing when the key is absent or its stored value is not a number. For example, a
// stored "abc" fails toInt and gives nullopt.
std::optional<int> QtSettingsStore::ReadInt(std::string_view key) {
    QVariant value = settings_.value(KeyOf(key));
    bool ok = false;
    int number = value.toInt(&ok);
    if (!value.isValid() || !ok) return std::nullopt;
    return number;
}

void QtSettingsStore::WriteInt(std::string_view key, int value) {
    settings_.setValue(KeyOf(key), value);
}

QStringList QtSettingsStore::RecentGames() {
    QStringList out;
    for (int i = 1; i <= kRecentCount; ++i) {
        QString folder =
            settings_.value(QString("%1/File%2").arg(kRecentSection).arg(i)).toString();
        // Empty or missing slots are skipped, so the list has no blank folders.
        if (!folder.isEmpty()) out << folder;
    }
    return out;
}

void QtSettingsStore::SetRecentGames(const QStringList& folders) {
    for (int i = 1; i <= kRecentCount; ++i) {
        QString key = QString("%1/File%2").arg(kRecentSection).arg(i);
        // Slots beyond the list are removed rather than left stale, and folders after the fourth
        // are dropped. Two folders set File1 and File2 and remove File3 and File4.
        if (i <= folders.size())
            settings_.setValue(key, folders[i - 1]);
        else
            settings_.remove(key);
    }
}

}  // namespace wf::app
