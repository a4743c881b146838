#include "support/AppTestSupport.h"

#include <QDir>
#include <QSettings>
#include <fstream>
#include <map>

namespace wf::app::test {

void UsePrivateSettings() {
    static QTemporaryDir folder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
}

namespace {
void Put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
}  // namespace

// Fixture bytes laid out by hand: each map entry is an id word (type << 11 | number) and a
// location (package << 26 | offset); each package entry an 8-byte header and the bytes.
void WriteTestGame(const QString& folder, const std::vector<TestResource>& resources,
                   const std::string& ini) {
    QDir().mkpath(folder);
    std::vector<std::uint8_t> map;
    std::map<int, std::vector<std::uint8_t>> packages;
    for (const auto& r : resources) {
        auto& package = packages[r.package];
        std::uint32_t offset = static_cast<std::uint32_t>(package.size());
        unsigned id = (static_cast<unsigned>(r.type) << 11) | static_cast<unsigned>(r.number);
        Put16(package, id);
        Put16(package, static_cast<unsigned>(r.bytes.size() + 4));
        Put16(package, static_cast<unsigned>(r.bytes.size()));
        Put16(package, 0);
        package.insert(package.end(), r.bytes.begin(), r.bytes.end());
        std::uint32_t location = (static_cast<std::uint32_t>(r.package) << 26) | offset;
        Put16(map, id);
        Put16(map, location & 0xFFFF);
        Put16(map, location >> 16);
    }
    map.insert(map.end(), 6, 0xFF);
    std::string base = folder.toStdString();
    std::ofstream(base + "/resource.map", std::ios::binary)
        .write(reinterpret_cast<const char*>(map.data()), static_cast<std::streamsize>(map.size()));
    for (const auto& [number, bytes] : packages) {
        char name[32];
        std::snprintf(name, sizeof name, "/resource.%03d", number);
        std::ofstream(base + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    if (!ini.empty()) std::ofstream(base + "/game.ini") << ini;
}

}  // namespace wf::app::test
