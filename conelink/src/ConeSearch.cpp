/*
 * Finds a cone on the serial ports and reads its clock. TfrmSearchForCone owns a port driver whose
 * received bytes reach CommPortDriver1ReceiveData, and each complete line goes to handleLine,
 * which hands it to every parser whose await flag is set. Each query sets its flag, sends a
 * command and waits with the event loop running until a parser clears the flag or the time runs
 * out. SearchForCone fills the session's ConeSearchResult. GetTimeDifference and
 * CreateTimeDifference turn the cone's DATE and TIME replies into ConeClockDifference.
 */
#include "conelink/ConeSearch.h"

#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/PortMap.h"
#include "platform/Prompter.h"
#include "platform/SerialDevice.h"
#include "platform/Strings.h"
#include "conelink/ConeSession.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace conelink {


namespace {

using platform::trimmed;
using platform::upper;

bool contains(const std::string& hay, const char* needle) { return hay.find(needle) != std::string::npos; }

// A text that reads as an integer as a whole (decimal or "$" hex).
std::optional<int64_t> wholeInt(const std::string& s) { return platform::parseInt(s); }

}  // namespace

// The ConeDatabase variant names the rejected date and time texts in its message; the other
// variants give a fixed text.
QString clockConversionMessage(SearchVariant variant, const std::string& date, const std::string& time) {
    if (variant == SearchVariant::ConeDatabase)
        return QStringLiteral("'%1 %2' is not a valid date and time")
            .arg(QString::fromStdString(date), QString::fromStdString(time));
    return QStringLiteral("Conversion of cone date and/or time failed.");
}

// Tells whether a reply line comes from an interface rather than a memory cone. For ConeDatabase
// only a line holding "DT" counts; for the other variants any "D" or "M" in the line is enough.
bool TfrmSearchForCone::marksInterface(const std::string& line) const {
    if (variant == SearchVariant::ConeDatabase) return contains(line, "DT");
    return contains(line, "D") || contains(line, "M");
}

TfrmSearchForCone::TfrmSearchForCone(ConeSession& s, ConeSearchPresenter* presenter, QObject* parent)
    : QObject(parent),
      receiveHook_(CommPortDriver1,
                   [this](const char* data, uint32_t size) { CommPortDriver1ReceiveData(data, size); }),
      s_(s),
      presenter_(presenter) {}

TfrmSearchForCone::~TfrmSearchForCone() = default;

QString TfrmSearchForCone::caption() { return QStringLiteral("Scanning for cone"); }

// Caps the value at kProgressMax, so ports beyond that count leave the bar full, and forwards it
// only when a presenter is present.
void TfrmSearchForCone::setProgress(int p) {
    progress_ = std::min(p, kProgressMax);
    if (presenter_) presenter_->setSearchProgress(progress_);
}

// '>' is the prompt: it ends the wait for it and never enters a line, so text before it on the
// same line joins the next line.
void TfrmSearchForCone::CommPortDriver1ReceiveData(const char* data, uint32_t size) {
    for (uint32_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '>') {
            awaitPrompt_ = false;
            continue;
        }
        if (received_.feed(c) == LineAssembler::Fed::LineEnded) handleLine();
    }
}

// lineBefore_ takes the previous line before the parsers run, so CheckConeVersion can look at the
// line that came before a serial line. Several await flags can be set at once, and each parser
// sees the same line.
void TfrmSearchForCone::handleLine() {
    const std::string& line = received_.line();
    lineBefore_ = lastLine_;
    TConeSearchResult& r = s_.ConeSearchResult;
    // Every parsed line resets Serial, so the flag clears only on a serial line that arrives after
    // an earlier version line has already set the type.
    if (awaitVersion_) {
        r.ConeType = CheckConeVersion(line);
        if (r.ConeType != 0 && r.Serial > 0) awaitVersion_ = false;
    }
    if (awaitTimeCheck_) VerifyNewCone(line);
    if (awaitDate_) GetDate(line);
    if (awaitTime_) GetTime(line);
    lastLine_ = line;
}

// Returns the type, starting from the one already held, and sets Serial as a side effect.
uint8_t TfrmSearchForCone::CheckConeVersion(const std::string& line) {
    TConeSearchResult& r = s_.ConeSearchResult;
    r.Serial = 0;
    uint8_t type = r.ConeType;
    const std::string u = upper(trimmed(line));
    // The serial of a cone with memory follows its version line; an interface's is never taken.
    if (contains(u, "SER") && !marksInterface(lineBefore_)) {
        // The number starts after the first seven characters: for "SERIAL 1234" the rest is
        // "1234". A rest that is not a whole number, or lies outside the int32 range, leaves
        // Serial at 0.
        const std::string rest = trimmed(u.size() > 7 ? u.substr(7) : std::string());
        const auto n = wholeInt(rest);
        r.Serial = n && *n >= INT32_MIN && *n <= INT32_MAX ? static_cast<int32_t>(*n) : 0;
    }
    // The bare echo "VER" is passed over. Any other line holding VER sets the type, and an
    // interface marker wins over "P".
    if (contains(u, "VER") && u != "VER") {
        if (marksInterface(u))
            type = ConeTypeInterface;
        else if (contains(u, "P"))
            type = ConeTypeUsbMemory;
        else
            type = ConeTypeNone;
    }
    return type;
}

// Any reply that reads as a positive whole number ends the check; its value is not kept.
void TfrmSearchForCone::VerifyNewCone(const std::string& line) {
    const auto n = wholeInt(trimmed(line));
    if (n && *n > 0) awaitTimeCheck_ = false;
}

// Only a six-character line that parses as a whole number is taken as the date. Any other line
// leaves the wait running.
void TfrmSearchForCone::GetDate(const std::string& line) {
    if (line.size() == 6 && wholeInt(line)) {
        coneDate_ = line;
        awaitDate_ = false;
    }
}

// Same rule as GetDate, applied to the TIME reply.
void TfrmSearchForCone::GetTime(const std::string& line) {
    if (line.size() == 6 && wholeInt(line)) {
        coneTime_ = line;
        awaitTime_ = false;
    }
}

// Returns true on the first port that shows the prompt and reports a version with a serial, and
// that also answers TIME when it is a USB memory cone.
bool TfrmSearchForCone::SearchForCone() {
    TConeSearchResult& r = s_.ConeSearchResult;
    awaitPrompt_ = true;
    r.Serial = 0;
    busyPorts.clear();
    setProgress(0);
    const platform::PortMap map = platform::currentPortMap();
    // A count of 0 scans nothing and returns false.
    const int count = std::clamp(s_.ComPortScanCount, 0, platform::PortMap::kMaxPort);
    for (int n = 1; n <= count; ++n) {
        // A port that cannot be opened exclusively now (absent, or held by another program) is
        // passed over without a byte written to it.
        const auto path = map.devicePath(n);
        // The probe is closed at once so the driver can open the same port below; its open error
        // is read after the close.
        platform::SerialDevice probe;
        const bool free = path && probe.open(*path);
        probe.close();
        if (!free) {
            if (path && probe.lastOpenError() == platform::SerialDevice::OpenError::Busy) busyPorts.push_back(n);
            setProgress(progress_ + 1);
            continue;
        }
        // setPort is refused while the driver is connected, and Connect keeps a live line, so the
        // previous port must be closed before switching.
        CommPortDriver1.Disconnect();
        setProgress(progress_ + 1);
        CommPortDriver1.setPort(n);
        if (!CommPortDriver1.Connect()) continue;
        // Nothing heard on an earlier port carries over to this one.
        received_.clear();
        awaitVersion_ = awaitTimeCheck_ = false;
        awaitPrompt_ = true;
        CommPortDriver1.SendString("\x03\r");
        CommPortDriver1.SendString(">\r");
        platform::waitUntil([this] { return !awaitPrompt_; }, 100);
        if (awaitPrompt_) continue;
        // Port is recorded as soon as the prompt is seen, even when the later checks fail.
        // ScanForMemoryCone therefore also checks the type and the serial.
        r.Port = n;

        awaitVersion_ = true;
        CommPortDriver1.SendString("VER\r");
        // versionOk comes from the flag, so it reflects what handleLine accepted. Clearing the
        // flag stops late lines from changing the result.
        platform::waitUntil([&r] { return r.ConeType != 0 && r.Serial > 0; }, 2000);
        const bool versionOk = !awaitVersion_;
        awaitVersion_ = false;

        bool timeOk = false;
        // Only a USB memory cone with a serial is asked for TIME. For any other type timeOk stays
        // false, and the scan moves on.
        if (r.ConeType == ConeTypeUsbMemory && r.Serial > 0) {
            awaitTimeCheck_ = true;
            CommPortDriver1.SendString("TIME\r");
            platform::waitUntil([this] { return !awaitTimeCheck_; }, 2000);
            timeOk = !awaitTimeCheck_;
            awaitTimeCheck_ = false;
        }
        if (versionOk && timeOk) return true;
        awaitPrompt_ = true;
    }
    return false;
}

// Returns whether GetDate accepted a reply in time. The flag is cleared either way, so a late
// reply is ignored.
bool TfrmSearchForCone::awaitDate(int64_t timeoutMs) {
    awaitDate_ = true;
    CommPortDriver1.SendString("DATE\r");
    platform::waitUntil([this] { return !awaitDate_; }, timeoutMs);
    const bool ok = !awaitDate_;
    awaitDate_ = false;
    return ok;
}

// Works as awaitDate does, for TIME and GetTime.
bool TfrmSearchForCone::awaitTime(int64_t timeoutMs) {
    awaitTime_ = true;
    CommPortDriver1.SendString("TIME\r");
    platform::waitUntil([this] { return !awaitTime_; }, timeoutMs);
    const bool ok = !awaitTime_;
    awaitTime_ = false;
    return ok;
}

// Reconnects to the port the search found and reads DATE, then TIME. The PC clock is taken before
// each query for CreateTimeDifference.
bool TfrmSearchForCone::GetTimeDifference() {
    coneDate_.clear();
    coneTime_.clear();
    CommPortDriver1.setPort(s_.ConeSearchResult.Port);
    if (!CommPortDriver1.Connect()) return false;
    pcBeforeDate_ = platform::clock().now();
    const int64_t tickBeforeDate = platform::clock().tickMs();
    CommPortDriver1.SendString("\x03\r");
    if (!awaitDate(1000)) return false;
    pcBeforeTime_ = platform::clock().now();
    if (!awaitTime(1000)) return false;
    // Near the cone's midnight its date may have turned between the two readings: when its time of day
    // is not later than the time the two readings took, the date is read once more, so that date and
    // time belong to the same day.
    const int64_t elapsedSeconds = (platform::clock().tickMs() - tickBeforeDate + 999) / 1000 + 1;
    // elapsedSeconds rounds the elapsed ticks up and adds one: 1500 ms gives (1500+999)/1000+1 =
    // 3. A cone time of 000002 (second 2) is not later than that, so DATE is read again.
    if (coneTime_.size() == 6 && wholeInt(coneTime_)) {
        const int64_t secondOfDay = platform::parseIntDef(coneTime_.substr(0, 2), 99) * 3600 +
                                    platform::parseIntDef(coneTime_.substr(2, 2), 99) * 60 +
                                    platform::parseIntDef(coneTime_.substr(4, 2), 99);
        if (secondOfDay <= elapsedSeconds) {
            if (!awaitDate(1000)) return false;
        }
    }
    return CreateTimeDifference();
}

// Reads the date as YYMMDD and the time as HHMMSS. With "20" in front, the 14 characters split
// into a four-digit year and five two-digit fields.
bool TfrmSearchForCone::CreateTimeDifference() {
    if (coneDate_.size() != 6 || coneTime_.size() != 6) return false;
    int parts[6];
    const std::string both = "20" + coneDate_ + coneTime_;
    const auto year = platform::parseInt(both.substr(0, 4));
    if (!year) return false;
    for (int i = 0; i < 5; ++i) {
        const auto v = platform::parseInt(both.substr(4 + 2 * i, 2));
        if (!v) return false;
        parts[i + 1] = static_cast<int>(*v);
    }
    parts[0] = static_cast<int>(*year);
    const QDate date(parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5]);
    // QDate and QTime reject fields such as month 13 or hour 24; either one brings up the error
    // message.
    if (!date.isValid() || !time.isValid()) {
        platform::prompter().message(platform::MsgKind::Error, QString(),
                                     clockConversionMessage(variant, coneDate_, coneTime_), platform::Buttons::Ok);
        return false;
    }
    // The PC moment: the date of the reading before the date query with the time of the reading
    // before the time query. When midnight fell between the two readings that would be a day early,
    // so the second reading is taken whole.
    QDateTime pc(pcBeforeDate_.date(), pcBeforeTime_.time());
    if (pcBeforeTime_.date() != pcBeforeDate_.date()) pc = pcBeforeTime_;
    // Both moments are wall-clock times: compare them as such, whatever the time zone does.
    const QDateTime cone(date, time, Qt::UTC);
    const QDateTime pcWall(pc.date(), pc.time(), Qt::UTC);
    const qint64 ms = cone.toMSecsSinceEpoch() - pcWall.toMSecsSinceEpoch();
    // The sign makes the result PC minus cone. A cone at 10:00:00 read while the PC shows
    // 10:00:02.600 gives ms = -2600, that is 2.6 seconds, stored as 3.
    const double seconds = -static_cast<double>(ms) / 1000.0;
    s_.ConeClockDifference = platform::roundHalfEven(seconds);
    return true;
}

// Ports 3 and 7 give "COM3, COM7 are in use…"; a single port takes "is".
QString busyPortsText(const std::vector<int>& busyPorts) {
    QStringList names;
    for (int n : busyPorts) names << QStringLiteral("COM%1").arg(n);
    return QStringLiteral("%1 %2 in use by another program, so the cone cannot be reached there. Close that "
                          "program and try again.")
        .arg(names.join(QStringLiteral(", ")), busyPorts.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
}

// Success is judged from the session's result, not from SearchForCone's return: it needs a USB
// memory cone with a port and a serial. The port is closed either way.
bool ScanForMemoryCone(ConeSession& s, ConeSearchPresenter* presenter, SearchVariant variant,
                       std::vector<int>* busyPorts) {
    TfrmSearchForCone w(s, presenter);
    w.variant = variant;
    if (presenter) presenter->showSearch();
    w.SearchForCone();
    w.CommPortDriver1.Disconnect();
    if (presenter) presenter->hideSearch();
    if (busyPorts) *busyPorts = w.busyPorts;
    const TConeSearchResult& r = s.ConeSearchResult;
    return r.ConeType == ConeTypeUsbMemory && r.Port > 0 && r.Serial > 0;
}

// Runs without a presenter and closes the port whether or not the reading succeeded.
bool ReadConeClockDifference(ConeSession& s, SearchVariant variant) {
    TfrmSearchForCone w(s);
    w.variant = variant;
    const bool ok = w.GetTimeDifference();
    w.CommPortDriver1.Disconnect();
    return ok;
}

}  // namespace conelink
