/*
 * Maps COM-style port numbers to serial device paths. load() reads explicit number-to-device
 * entries from the [Ports] section of an ini file and lists the serial devices found under a
 * device folder. rebuild() merges the two: explicit entries win, and the remaining devices take
 * the lowest free numbers. One process-wide map is kept behind a mutex: portMap() loads it once,
 * setPortMap() installs a copy or clears it, and currentPortMap() rereads the file unless a map
 * was installed.
 */
#include "platform/PortMap.h"

#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

#include <QDir>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

namespace platform {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Devices of one group ("ttyS", "ttyUSB", "ttyACM") under devRoot, in the order of their numbers.
std::vector<std::string> listGroup(const std::string& devRoot, const std::string& prefix, const std::string& sysRoot) {
    namespace fs = std::filesystem;
    std::vector<std::pair<long, std::string>> found;
    std::error_code ec;
    fs::directory_iterator it(devRoot, ec);
    if (ec) return {};
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        // The name must be the prefix plus at least one more character, e.g. "ttyUSB3" for
        // "ttyUSB"; the bare prefix is skipped.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (!std::all_of(digits.begin(), digits.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
            continue;
        // Six digits at most keep std::stol far inside the range of long, so the conversion below
        // cannot throw.
        if (digits.size() > 6) continue;
        if (prefix == "ttyS") {
            // Legacy UART nodes exist whether or not a UART sits behind them; the tty class says.
            std::ifstream type(sysRoot + "/" + name + "/type");
            int t = -1;
            // A type file that reads as 0 drops the node; a missing or unreadable file keeps it.
            if (type && (type >> t) && t == 0) continue;
        }
        found.emplace_back(std::stol(digits), entry.path().string());
    }
    // Pairs sort by number first, so ttyS10 follows ttyS2 rather than preceding it as text order
    // would.
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

std::mutex gMapMutex;
std::unique_ptr<PortMap> gMap;
bool gInstalled = false;  // a map given by setPortMap, not read from the data folder

}  // namespace

PortMap PortMap::load(const std::string& iniPath, const std::string& devRoot, const std::string& sysRoot) {
    PortMap map;
    IniFile ini(iniPath);
    for (const std::string& key : ini.keys("Ports")) {
        const int n = comNumberOf(key);
        // Keys that are not COM names, e.g. "Baud", give 0 and are skipped; an empty value names
        // no device.
        if (n < 1) continue;
        const std::string device = ini.readString("Ports", key, "");
        if (!device.empty()) map.entries_[n] = device;
    }
    std::vector<std::string> present;
    // Groups are appended in this fixed order, so every ttyS device gets a number before any
    // ttyUSB or ttyACM one.
    for (const char* group : {"ttyS", "ttyUSB", "ttyACM"}) {
        auto devices = listGroup(devRoot, group, sysRoot);
        present.insert(present.end(), devices.begin(), devices.end());
    }
    map.present_ = std::move(present);
    map.rebuild();
    return map;
}

PortMap PortMap::loadDefault() {
    const QString ini = QDir(dataFolder()).filePath(QStringLiteral("Ports.ini"));
    return load(ini.toStdString());
}

void PortMap::setEntry(int number, const std::string& device) {
    // Numbers outside 1..kMaxPort are ignored; an empty device removes the entry, and the merged
    // map is rebuilt either way.
    if (number < 1 || number > kMaxPort) return;
    if (device.empty())
        entries_.erase(number);
    else
        entries_[number] = device;
    rebuild();
}

void PortMap::setPresentDevices(std::vector<std::string> devices) {
    present_ = std::move(devices);
    rebuild();
}

// Example: entries {2: /dev/ttyUSB0} and present [/dev/ttyS0, /dev/ttyUSB0, /dev/ttyACM0] give {1:
// ttyS0, 2: ttyUSB0, 3: ttyACM0}. ttyUSB0 is skipped as already named, and ttyACM0 steps past the
// taken 2.
void PortMap::rebuild() {
    resolved_ = entries_;
    std::set<std::string> named;
    for (const auto& [n, device] : entries_) named.insert(device);
    int next = 1;
    for (const std::string& device : present_) {
        if (named.count(device) != 0) continue;
        while (next <= kMaxPort && entries_.count(next) != 0) ++next;
        if (next > kMaxPort) break;
        resolved_[next++] = device;
    }
}

std::optional<std::string> PortMap::devicePath(int number) const {
    auto it = resolved_.find(number);
    if (it == resolved_.end()) return std::nullopt;
    return it->second;
}

std::vector<int> PortMap::mappedNumbers() const {
    std::vector<int> out;
    for (const auto& [n, device] : resolved_) out.push_back(n);
    return out;
}

int PortMap::comNumberOf(const std::string& name) {
    std::string s = lower(name);
    if (s.rfind("\\\\.\\", 0) == 0) s.erase(0, 4);
    if (s.size() < 4 || s.compare(0, 3, "com") != 0) return 0;
    const std::string digits = s.substr(3);
    // Only one to three plain digits pass; "COM", "COM0", a sign, a letter or a number above
    // kMaxPort all give 0.
    if (digits.size() > 3 || !std::all_of(digits.begin(), digits.end(),
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return 0;
    const int n = static_cast<int>(parseIntDef(digits, 0));
    return n >= 1 && n <= kMaxPort ? n : 0;
}

std::optional<std::string> PortMap::resolveName(const std::string& name) const {
    const int n = comNumberOf(name);
    // Non-COM names such as a device path pass through unchanged; a COM name with no mapped device
    // gives nothing.
    if (n == 0) {
        if (name.empty()) return std::nullopt;
        return name;
    }
    return devicePath(n);
}

const PortMap& portMap() {
    std::lock_guard<std::mutex> lock(gMapMutex);
    // The map is loaded on first use only; later calls return the same object until setPortMap
    // replaces or clears it.
    if (!gMap) gMap = std::make_unique<PortMap>(PortMap::loadDefault());
    return *gMap;
}

void setPortMap(const PortMap* map) {
    std::lock_guard<std::mutex> lock(gMapMutex);
    // A copy is stored, so the caller's map need not outlive this call; null clears both, and the
    // next access reloads from the data folder.
    gInstalled = map != nullptr;
    if (map)
        gMap = std::make_unique<PortMap>(*map);
    else
        gMap.reset();
}

void reloadPortMap() { setPortMap(nullptr); }

PortMap currentPortMap() {
    std::lock_guard<std::mutex> lock(gMapMutex);
    // Without an installed map, the file and device folders are read again on every call. The
    // result is a copy, so later changes do not reach the caller.
    if (!gInstalled || !gMap) gMap = std::make_unique<PortMap>(PortMap::loadDefault());
    return *gMap;
}

}  // namespace platform
