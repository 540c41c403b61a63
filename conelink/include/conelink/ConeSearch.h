#pragma once
// The search for a cone with memory on the COM ports, and the reading of its clock.
//
// `TfrmSearchForCone` tries every COM port of the port map in turn: a port that opens (exclusively)
// gets a reset and a prompt check, then "VER" and, for a cone with memory, "TIME". The answer goes into
// the logger state's ConeSearchResult (Port, Serial, ConeType). `GetTimeDifference` reads the cone's date and time
// and sets its ConeClockDifference (PC clock minus cone clock, seconds).
#include "conelink/CommPortDriver.h"
#include "conelink/ConeSession.h"
#include "conelink/PortLines.h"

#include <QDateTime>
#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

namespace conelink {

// What the operator sees of a scan: the small "Scanning for cone" window with its progress bar
// (0..255). The caller passes the window; without one the scan runs unseen.
class ConeSearchPresenter {
public:
    virtual ~ConeSearchPresenter() = default;
    virtual void showSearch() = 0;
    virtual void setSearchProgress(int position) = 0;
    virtual void hideSearch() = 0;
};

// The two programs read the cone's answers a little differently. The field logger takes a version
// line with "D" or "M" for an interface and reports an unreadable cone clock with its own message; the
// cone database program takes only "DT" for an interface and reports the clock as an invalid
// date-time.
enum class SearchVariant { FieldLogger, ConeDatabase };

// The message shown when the cone's date or time cannot be a date-time, in each variant.
QString clockConversionMessage(SearchVariant variant, const std::string& date, const std::string& time);

class TfrmSearchForCone : public QObject {
public:
    static constexpr int kProgressMax = 255;

    // `presenter`: the window that shows the scan's progress; null shows nothing.
    // `s`: the logger state that receives the search result and the clock difference.
    explicit TfrmSearchForCone(ConeSession& s, ConeSearchPresenter* presenter = nullptr, QObject* parent = nullptr);
    ~TfrmSearchForCone() override;

    TCommPortDriver CommPortDriver1;
    SearchVariant variant = SearchVariant::FieldLogger;
    // The COM numbers the last scan passed over because another program holds their device.
    std::vector<int> busyPorts;

private:
    ReceiveHook receiveHook_;

public:
    // The port scan; true when a cone with memory answered every step. The port stays open.
    bool SearchForCone();
    // Opens ConeSearchResult.Port and reads the cone's clock; true when ConeClockDifference was set.
    bool GetTimeDifference();

    // Line handlers and the clock arithmetic.
    uint8_t CheckConeVersion(const std::string& line);
    void VerifyNewCone(const std::string& line);
    void GetDate(const std::string& line);
    void GetTime(const std::string& line);
    bool CreateTimeDifference();

    // The receive event.
    void CommPortDriver1ReceiveData(const char* data, uint32_t size);

    // State, readable by tests and the window.
    int progress() const { return progress_; }
    const std::string& coneDateText() const { return coneDate_; }
    const std::string& coneTimeText() const { return coneTime_; }
    const std::string& lastLine() const { return lastLine_; }
    const std::string& lineBefore() const { return lineBefore_; }

    // Window texts.
    static QString caption();  // "Scanning for cone"

private:
    ConeSession& s_;
    ConeSearchPresenter* presenter_;

    // True when the version line (or the line before a serial line) marks an interface.
    bool marksInterface(const std::string& line) const;
    void setProgress(int p);
    void handleLine();
    bool awaitDate(int64_t timeoutMs);
    bool awaitTime(int64_t timeoutMs);

    LineAssembler received_;
    std::string lastLine_;
    std::string lineBefore_;
    std::string coneDate_;
    std::string coneTime_;
    bool awaitPrompt_ = false;
    bool awaitVersion_ = false;
    bool awaitTimeCheck_ = false;
    bool awaitDate_ = false;
    bool awaitTime_ = false;
    int progress_ = 0;
    QDateTime pcBeforeDate_;
    QDateTime pcBeforeTime_;
};

// Shows the search window (`presenter`, may be null), runs SearchForCone, disconnects, hides it. True
// when ConeType is 2, Port is above 0 and Serial is above 0. `busyPorts`, when given, receives the COM
// numbers that another program holds (passed over unasked).
bool ScanForMemoryCone(ConeSession& s, ConeSearchPresenter* presenter, SearchVariant variant = SearchVariant::FieldLogger,
                       std::vector<int>* busyPorts = nullptr);
// What to tell the user when no cone answered and these ports were held by another program.
QString busyPortsText(const std::vector<int>& busyPorts);
// Creates the window (not shown), runs GetTimeDifference, disconnects; its result.
bool ReadConeClockDifference(ConeSession& s, SearchVariant variant = SearchVariant::FieldLogger);

}  // namespace conelink
