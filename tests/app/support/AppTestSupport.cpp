#include "support/AppTestSupport.h"

#include <QDir>
#include <QSettings>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/base/FileIo.h"
#include "core/resources/GameFiles.h"
#include "core/resources/MapEntry.h"
#include "core/resources/PackageFile.h"

namespace wf::app::test {

void RequireOk(const wf::Result& step, std::source_location where) {
    if (!step) QTest::qFail(step.Text().c_str(), where.file_name(), static_cast<int>(where.line()));
}

void UsePrivateSettings() {
    static QTemporaryDir folder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    // The application's store names its organisation, which takes the native format: without
    // this, every test program would share the user's own settings file (and its recent list).
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
}

// The map lists the resources in the given order; each package holds its resources in that
// order too. Written with core's own record encoders.
void WriteTestGame(const QString& folder, const std::vector<TestResource>& resources,
                   const std::string& ini) {
    QDir().mkpath(folder);
    const std::filesystem::path base = folder.toStdString();
    std::vector<wf::ResourceMapEntry> entries;
    std::map<int, std::vector<std::uint8_t>> packages;
    for (const auto& r : resources) {
        auto& package = packages[r.package];
        entries.push_back(wf::ResourceMapEntry::Make(r.type, r.number, r.package,
                                                     static_cast<std::uint32_t>(package.size())));
        auto record = wf::PackageRecord(wf::ResourceBlob::FromBytes(r.type, r.number, r.bytes));
        package.insert(package.end(), record.begin(), record.end());
    }
    RequireOk(wf::WriteWholeFile(wf::MapFilePath(base), wf::EncodeMap(entries)));
    for (const auto& [number, bytes] : packages) {
        RequireOk(wf::WriteWholeFile(wf::PackageFilePath(base, number), bytes));
    }
    if (!ini.empty()) std::ofstream(base / "game.ini") << ini;
}

}  // namespace wf::app::test
