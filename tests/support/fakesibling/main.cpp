// The partner program of the field logger's link tests. It listens under the window class "TMIRAVOF"
// with the title "Trelvo" and answers message 1124 as the sibling product's interpretation program does.
//
// Started with a handle as its argument it tells the field logger ("TRejForm") its module path (copy data)
// and that it is ready (1124, lParam 100). Configuration ($FAKESIBLING_CONFIG, lines key=value):
//   version=5330        answer to request 1 (wParam)
//   expected=1          answer to request 10: 1, 0, or "none" (no answer)
//   answer=1,2,3,...    the request codes it answers (default: all)
//   shareTaken=1        after reading the share data, also send lParam 11
//   shareDelayMs=0      the answers to request 4 come this many ms after it
//   path=...            the module path it reports (default: its own)
//   ready=1             send the start-up answer when started with a handle
//   log=...             file that receives one line per event
// Message 0x0010 ends it; so does an idle time of 60 s.
#include "platform/LocalMessages.h"
#include "platform/LocalSharedMemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTimer>
#include <QtEndian>

#include <bit>
#include <cstring>
#include <map>

namespace {

constexpr uint32_t kLinkMessage = platform::kUserMessageBase + 100;
constexpr uint32_t kCloseMessage = 0x0010;

std::map<QString, QString> config;
QString logPath;

// Returns `def` only when the key is absent; a key given as "key=" yields an empty string, not the
// default.
QString value(const QString& key, const QString& def) {
    const auto it = config.find(key);
    return it == config.end() ? def : it->second;
}

// A missing or unreadable config file leaves `config` empty, so every default applies. Lines
// without '=' or starting with '=' are skipped (eq > 0), and a repeated key keeps its last value.
void readConfig() {
    QFile f(qEnvironmentVariable("FAKESIBLING_CONFIG"));
    if (!f.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const auto eq = line.indexOf(QLatin1Char('='));
        if (eq > 0) config[line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
    }
    logPath = value(QStringLiteral("log"), QString());
}

// Opens and appends on every call, so each line is on disk at once; nothing is written when no log
// key was given.
void log(const QString& line) {
    if (logPath.isEmpty()) return;
    QFile f(logPath);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(line.toUtf8() + '\n');
}

// An absent or empty "answer" list answers every code. Entries go through toInt, so a non-numeric
// entry counts as 0 and matches request 0.
bool answers(int code) {
    const QString list = value(QStringLiteral("answer"), QString());
    if (list.isEmpty()) return true;
    for (const QString& c : list.split(QLatin1Char(',')))
        if (c.trimmed().toInt() == code) return true;
    return false;
}

QString modulePath() { return value(QStringLiteral("path"), QCoreApplication::applicationFilePath()); }

platform::LocalMessage linkAnswer(int64_t wParam, int64_t lParam) {
    platform::LocalMessage m;
    m.message = kLinkMessage;
    m.wParam = wParam;
    m.lParam = lParam;
    return m;
}

// wParam carries this process's local handle and the payload the UTF-8 module path, the same
// message for the start-up greeting and for request 10.
platform::LocalMessage copyData() {
    platform::LocalMessage m;
    m.message = platform::kCopyDataMessage;
    m.wParam = platform::localHandle();
    m.payload = modulePath().toUtf8();
    return m;
}

// On failure the result is the text "error:…" or "small" instead of the block, so the logged hex
// then shows that text. The bytes are copied under the lock before detaching.
QByteArray readBlock(const char* name, int size) {
    platform::LocalSharedMemory mem(platform::localObjectName(QString::fromLatin1(name)));
    if (!mem.attach(true)) return QByteArray("error:") + mem.errorString().toUtf8();
    if (mem.size() < static_cast<std::size_t>(size)) return QByteArray("small");
    mem.lock();
    QByteArray bytes(static_cast<const char*>(mem.data()), size);
    mem.unlock();
    mem.detach();
    return bytes;
}

// Reads four little-endian bytes at `offset` and reinterprets their bits as a float; the caller
// keeps offset+4 within `b`.
float floatAt(const QByteArray& b, int offset) {
    return std::bit_cast<float>(qFromLittleEndian<quint32>(b.constData() + offset));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    readConfig();

    platform::LocalMessageServer server;
    // Exits with 2 before the event loop when the class/title cannot be claimed.
    if (!server.listen(QStringLiteral("TMIRAVOF"), QStringLiteral("Trelvo"))) {
        log(QStringLiteral("listen failed"));
        return 2;
    }
    log(QStringLiteral("started %1").arg(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString()));

    // Single-shot and restarted on each received message, so 60 s without any message quits the
    // loop.
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(60000);
    QObject::connect(&idle, &QTimer::timeout, &app, &QCoreApplication::quit);
    idle.start();

    // Attached lazily on the first request 4 and kept attached until after the event loop ends.
    platform::LocalSharedMemory share(platform::localObjectName(QStringLiteral("Vardex to Miravo share data file")));

    QObject::connect(
        &server, &platform::LocalMessageServer::messageReceived, &app,
        [&](const platform::LocalMessage& m, quint64 connection) {
            idle.start();
            if (m.message == kCloseMessage) {
                log(QStringLiteral("close"));
                app.quit();
                return;
            }
            if (m.message == platform::kActivateMessage) {
                log(QStringLiteral("activate"));
                return;
            }
            if (m.message != kLinkMessage) return;
            // The request code travels in lParam, truncated to int.
            const int code = static_cast<int>(m.lParam);
            log(QStringLiteral("request %1").arg(code));
            // Request 10 always gets the copy data first, even when the "answer" list excludes 10
            // or expected=none.
            if (code == 10) server.reply(connection, copyData());
            if (!answers(code)) return;
            // Codes other than 1 and 10 answer wParam 1; a non-numeric version or expected value
            // becomes 0.
            int64_t result = 1;
            if (code == 1) result = value(QStringLiteral("version"), QStringLiteral("5330")).toLongLong();
            if (code == 10) {
                const QString expected = value(QStringLiteral("expected"), QStringLiteral("1"));
                if (expected == QLatin1String("none")) return;
                result = expected.toLongLong();
            }
            if (code == 7)
                log(QStringLiteral("header ") +
                    QString::fromLatin1(readBlock("Vardex to Miravo data header", 286).toHex()));
            if (code == 9)
                log(QStringLiteral("channels ") +
                    QString::fromLatin1(readBlock("Vardex to Miravo channels", 7).toHex()));
            // The share block is read at fixed offsets: the int32 count at 320000 and float arrays
            // 40000 bytes apart. With count 3, last is 2, so depth is read at 280008, qc at 8 and
            // speed at 240008; a count of 0 or less reads index 0.
            if (code == 4) {
                if (!share.isAttached() && !share.attach(true)) {
                    log(QStringLiteral("share error ") + share.errorString());
                } else if (share.size() >= 320004) {
                    share.lock();
                    const QByteArray b(static_cast<const char*>(share.data()), 320004);
                    share.unlock();
                    const qint32 count = qFromLittleEndian<qint32>(b.constData() + 320000);
                    const int last = std::max(0, count - 1);
                    log(QStringLiteral("share count=%1 depth=%2 qc=%3 speed=%4")
                            .arg(count)
                            .arg(floatAt(b, 280000 + last * 4), 0, 'f', 3)
                            .arg(floatAt(b, 0 * 40000 + last * 4), 0, 'f', 3)
                            .arg(floatAt(b, 6 * 40000 + last * 4), 0, 'f', 0));
                }
            }
            // Every code except 4 is answered at once with lParam 100.
            if (code != 4) {
                server.reply(connection, linkAnswer(result, 100));
                return;
            }
            // Any shareTaken value other than exactly "1" suppresses the lParam 11 message.
            const bool taken = value(QStringLiteral("shareTaken"), QStringLiteral("1")) == QLatin1String("1");
            // Captures result and taken by value, so a delayed answer still carries them after the
            // handler returns; `server` lives until main returns.
            const auto answer = [&server, connection, result, taken] {
                server.reply(connection, linkAnswer(result, 100));
                if (taken) server.reply(connection, linkAnswer(0, 11));
            };
            // A zero, negative or non-numeric delay answers synchronously.
            const int delayMs = value(QStringLiteral("shareDelayMs"), QStringLiteral("0")).toInt();
            if (delayMs > 0)
                QTimer::singleShot(delayMs, &app, answer);
            else
                answer();
        });

    // The greeting needs a command-line argument; the argument itself is only logged.
    if (argc > 1 && value(QStringLiteral("ready"), QStringLiteral("1")) == QLatin1String("1")) {
        platform::LocalMessageClient logger;
        if (logger.connectTo(QStringLiteral("TRejForm"))) {
            logger.post(copyData());
            // wParam carries this process's handle, lParam 100 marks it ready; it follows the copy
            // data posted just before.
            logger.post(linkAnswer(platform::localHandle(), 100));
            log(QStringLiteral("ready sent"));
        } else {
            log(QStringLiteral("logger not found"));
        }
    }
    const int rc = app.exec();
    // Detaches the share attached during request 4.
    if (share.isAttached()) share.detach();
    return rc;
}
