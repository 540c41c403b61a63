#include "conelink/CommLog.h"

#include "platform/AtomicFile.h"

#include "conelink/ConeSession.h"
#include "conelink/LinkTexts.h"
#include "lang/Text.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "platform/DayDate.h"
#include "platform/Numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <stdexcept>

namespace conelink {

bool commLogMarkerPresent(const std::string& exeFolder) {
    std::string dir = exeFolder;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return QFileInfo(QString::fromStdString(dir + "setlog.set")).isFile();
}

void InitCommLogFlag(ConeSession& s) { s.CommLogEnabled = commLogMarkerPresent(s.ExeFolder); }

bool TrafficLog::full() const { return SentTraffic.size() >= kMaxItems || ReceivedTraffic.size() >= kMaxItems; }

void TrafficLog::logSent(std::string_view text) {
    if (!enabled() || full()) return;
    if (SentTraffic.empty()) SentTraffic.emplace_back();
    SentTraffic.back() += RenderTraffic(text);
    if (text.find('\r') != std::string_view::npos) SentTraffic.emplace_back();
}

void TrafficLog::logReceived(std::string_view text) {
    if (!enabled() || full()) return;
    if (ReceivedTraffic.empty()) ReceivedTraffic.emplace_back();
    ReceivedTraffic.back() += text;
}

void TrafficLog::endReceivedLine() {
    if (!enabled() || full()) return;
    ReceivedTraffic.emplace_back();
}

void TrafficLog::logMessage(std::string_view message) {
    if (!enabled() || full()) return;
    ReceivedTraffic.emplace_back(message);
    ReceivedTraffic.emplace_back();
}

namespace {

// The system's long time format without the time zone.
QString longTime(const QTime& t) {
    QString fmt = QLocale::system().timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : fmt) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) continue;
        out += c;
    }
    return QLocale::system().toString(t, out.trimmed());
}

}  // namespace

void TrafficLog::LogEvent(std::string_view eventName) {
    if (!enabled() || full()) return;
    const std::string mark =
        "<" + std::string(eventName) + " " + platform::toCp1250(longTime(platform::clock().now().time())) + ">";
    SentTraffic.push_back(mark);
    SentTraffic.emplace_back();
    ReceivedTraffic.push_back(mark);
    ReceivedTraffic.emplace_back();
}

void TrafficLog::clear() {
    SentTraffic.clear();
    ReceivedTraffic.clear();
}

std::string RenderTraffic(std::string_view text) {
    static const struct {
        char c;
        const char* shown;
    } kControls[] = {{'\r', "[CR]"},   {'\n', "[LF]"},   {'\x03', "[^C]"},
                     {'\x13', "[^S]"}, {'\x11', "[^Q]"}, {'\x07', "[^G]"}};
    std::string out(text);
    for (const auto& k : kControls) {
        const auto pos = out.find(k.c);
        if (pos != std::string::npos) out.replace(pos, 1, k.shown);
    }
    return out;
}

std::string commLogFileName(const std::string& testFileName) {
    const auto slash = testFileName.find_last_of('/');
    const auto dot = testFileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return testFileName + ".log";
    return testFileName.substr(0, dot) + ".log";
}

void WriteCommLog(TrafficLog& log, ConeSession& s) {
    if (!s.CommLogEnabled || !s.CommLogArmed || s.TestFileName.empty()) return;
    using lang::copyText;
    namespace v = texts;
    std::string out;
    auto line = [&out](std::string_view l) {
        out += l;
        out += "\r\n";
    };
    if (log.SentTraffic.size() > 1 || log.ReceivedTraffic.size() >= 2) {
        line("Vardex version: " + platform::formatFixed(s.ProgramVersion / 1000.0, 2));
        line(copyText(v::LuTESTLOG[0]));
        line(copyText(v::LuTESTLOG[1]) + platform::toCp1250(platform::shortDate(platform::clock().now().date())));
        line("");
        line(copyText(v::LuTESTLOG[2]));
        for (const auto& item : log.SentTraffic) line(item);
        line("");
        line(copyText(v::LuTESTLOG[3]));
        for (const auto& item : log.ReceivedTraffic) line(item);
    }
    line("");
    line(copyText(v::LuTESTLOG[4]));
    line("");
    line("");

    const QString path = QString::fromStdString(commLogFileName(s.TestFileName));
    // The block goes in whole or not at all: a disk that fills up leaves no cut block behind.
    platform::AppendFile f(path);
    QString why;
    if (!f.openOrCreate(&why))
        throw std::runtime_error("Cannot open file " + path.toStdString() + ": " + why.toStdString());
    if (!f.append(out, &why) || !f.sync(&why))
        throw std::runtime_error("Cannot write file " + path.toStdString() + ": " + why.toStdString());
    f.close();
    log.clear();
    s.CommLogArmed = false;
}

}  // namespace conelink
