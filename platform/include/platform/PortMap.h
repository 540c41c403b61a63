#pragma once
// COM port numbers and the serial devices they stand for.
//
// `Ports.ini` in the data folder, section [Ports], keys COM1..COM256, maps a number to a device path
// ("COM3=/dev/ttyUSB0"). Numbers without an entry take, in ascending order, the serial devices present
// that no entry names: first /dev/ttyS*, then /dev/ttyUSB*, then /dev/ttyACM*, each group in the order
// of its numbers.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class PortMap {
public:
    static constexpr int kMaxPort = 256;

    // An empty map: every number is unmapped and no device is present.
    PortMap() = default;

    // Reads `iniPath` (a missing file has no entries) and lists the serial devices under `devRoot`.
    // `sysRoot` is where the kernel's tty class lives ("/sys/class/tty"); a /dev/ttyS device whose
    // class entry reports no UART (type 0) is not present.
    static PortMap load(const std::string& iniPath, const std::string& devRoot = "/dev",
                        const std::string& sysRoot = "/sys/class/tty");
    // The map of the data folder's Ports.ini and the machine's devices.
    static PortMap loadDefault();

    // Explicit entries, for tests and for the map's own loader.
    void setEntry(int number, const std::string& device);
    void setPresentDevices(std::vector<std::string> devices);

    // The device of COM `number` (1..256); nothing when the number has no device.
    std::optional<std::string> devicePath(int number) const;
    // The numbers that have a device, ascending.
    std::vector<int> mappedNumbers() const;

    const std::map<int, std::string>& entries() const { return entries_; }
    const std::vector<std::string>& presentDevices() const { return present_; }

    // Resolves a port name: "COMn" and "\\.\COMn" (any case) through the map, anything else is a
    // device path used unchanged. Nothing when a COM name has no device.
    std::optional<std::string> resolveName(const std::string& name) const;
    // The number n of "COMn" / "\\.\COMn"; 0 when the name is no such name.
    static int comNumberOf(const std::string& name);

private:
    void rebuild();

    std::map<int, std::string> entries_;
    std::vector<std::string> present_;
    std::map<int, std::string> resolved_;
};

// The process-wide map: loaded from the data folder on first use, or the one a test installed.
const PortMap& portMap();
// Installs a map (a copy is kept); nullptr drops it so that the next use loads the default again.
void setPortMap(const PortMap* map);
// Forgets the loaded map, so that the next use reads Ports.ini again (after the file was edited).
void reloadPortMap();
// The map as it is now: unless a test installed its own, Ports.ini and the devices present are read
// again, so that an adapter plugged in (or a file edited) since the last use is seen. Listing ports,
// searching for the cone and connecting use this.
PortMap currentPortMap();

}  // namespace platform
