/*
 * Keeps the session's time stamps and picks out the serial number a cone repeats at power-on.
 */
#include "conelink/ConeSession.h"

#include "conelink/RecordFields.h"

#include <platform/Clock.h>
#include <platform/Strings.h>

namespace conelink {

// A USB memory cone gets the local time packed as decimal digits YYYYMMDDhhmmssmmm, so
// 12:34:56.789 ends in 123456789. Other cones get milliseconds since the reference tick set by
// parsePowerOnLine.
int64_t GetTimeStamp(const ConeSession& s) {
    if (s.ConeSearchResult.ConeType == ConeTypeUsbMemory) {
        const QDateTime now = platform::clock().now();
        const QDate d = now.date();
        const QTime t = now.time();
        int64_t v = d.year();
        v = v * 100 + d.month();
        v = v * 100 + d.day();
        v = v * 100 + t.hour();
        v = v * 100 + t.minute();
        v = v * 100 + t.second();
        v = v * 1000 + t.msec();
        return v;
    }
    return platform::clock().tickMs() - s.TimeStampReferenceTick;
}

void resetPowerOnParser(ConeSession& s) {
    s.PowerOnSerial.clear();
    s.PowerOnSerials.clear();
    s.PowerOnStep = 0;
}

bool parsePowerOnLine(ConeSession& s, std::string_view line) {
    if (line.size() < 8 || line[0] != '@') return false;
    int32_t n = 0;
    if (!parseInteger(platform::trimBlanks(line.substr(2, 4)), n) || n < 0) return false;
    if (n % 2 == 1) {
        // An odd step sets the reference 375 ms per step, plus 375, ahead: step 3 gives now + 1500
        // ms. It also starts a new serial.
        s.TimeStampReferenceTick = platform::clock().tickMs() + 375 * static_cast<int64_t>(n) + 375;
        s.PowerOnSerial.clear();
    }
    const std::size_t previous = s.PowerOnSerial.size();
    if (line.size() > 7) s.PowerOnSerial.append(line.substr(7, 4));
    // Text past eight characters is cut off, so each later line adds another copy. A copy that
    // differs from the first empties the list, and three equal copies return true.
    if (s.PowerOnSerial.size() > 8 && previous == 8) s.PowerOnSerial.resize(8);
    if (s.PowerOnSerial.size() == 8) {
        auto& list = s.PowerOnSerials;
        if (!list.empty() && s.PowerOnSerial != list.front()) {
            list.clear();
            return false;
        }
        list.push_back(s.PowerOnSerial);
        if (list.size() == 3) {
            s.PowerOnStep = n;
            return true;
        }
    }
    return false;
}

}  // namespace conelink
