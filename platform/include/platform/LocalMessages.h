#pragma once
// Messages between the programs of one user on this machine, in place of window messages.
//
// Every program that takes messages listens on a local socket named after its window class, in the
// user's private folder (see localRuntimeDir). The sockets are the system's own Unix-domain stream
// sockets, watched by the event loop (no network library is loaded for them).
// A message carries a message number, two integer parameters and an optional byte payload. "Finding a
// window" means its socket answers; its handle is the process id of the program that answers.
//
// Frame (little-endian): magic "TVLM" (4 bytes), message number (uint32), wParam (int64),
// lParam (int64), payload length (uint32), payload bytes. A frame with a wrong magic or a payload over
// kMaxLocalMessagePayload ends the connection.
//
// Message number 0 is the query "who are you": a server answers it on the same connection with message 0,
// wParam = its handle, lParam 0 and its title as UTF-8 payload. It is never passed on to the program.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace platform {

class LocalSocket;

struct LocalMessage {
    uint32_t message = 0;
    int64_t wParam = 0;
    int64_t lParam = 0;
    QByteArray payload;

    bool operator==(const LocalMessage&) const = default;
};

inline constexpr uint32_t kQueryMessage = 0;          // "who are you" (see above)
inline constexpr uint32_t kActivateMessage = 0x0006;  // "bring your window to the front"
inline constexpr uint32_t kCopyDataMessage = 0x004A;  // copy data: lParam the data word, payload the bytes
inline constexpr uint32_t kUserMessageBase = 0x0400;  // first message number free for programs
inline constexpr int kLocalMessageHeaderSize = 28;
inline constexpr int kMaxLocalMessagePayload = 4 * 1024 * 1024;

QByteArray encodeLocalMessage(const LocalMessage& m);

// Splits a byte stream into frames. feed() appends the bytes and moves every complete frame into `out`;
// it returns false (and stays failed) when the stream is not made of frames.
class LocalMessageDecoder {
public:
    bool feed(const QByteArray& bytes, std::vector<LocalMessage>& out);
    bool failed() const { return failed_; }

private:
    QByteArray buffer_;
    bool failed_ = false;
};

// This user's private folder for local sockets and shared-memory key files: $XDG_RUNTIME_DIR when it is
// a real folder of this user that nobody else may enter, else terrava-<uid> in the temporary folder
// ($TMPDIR, normally /tmp), made with mode 0700 (a folder of that name that is a link, belongs to
// somebody else or is open to others is never used; the next name, terrava-<uid>-1 to -9, is tried
// instead). Empty, with the reason in `why`, when none can be had.
QString localRuntimeDir(QString* why = nullptr);

// The name of a local object (socket, shared memory) as this user sees it. A socket's name is the path of
// its file in localRuntimeDir(); when $TERRAVA_IPC_SCOPE is set (tests running side by side), both get
// the scope too.
QString localServerName(const QString& windowClass);
QString localObjectName(const QString& name);

// True when `path` is a socket that belongs to this user and that nobody else may use (mode 0700 or
// narrower). A socket anybody else made or may use is never connected to.
bool isOwnLocalSocket(const QString& path);

// The window classes under which programs of this user (and scope) may listen: their sockets.
QStringList localWindowClasses();

// This program's handle: its process id.
int64_t localHandle();

// Listens under a window class and passes on every message it receives.
class LocalMessageServer : public QObject {
    Q_OBJECT
public:
    explicit LocalMessageServer(QObject* parent = nullptr);
    ~LocalMessageServer() override;

    // Starts listening (owner-only socket). A name left behind by a program that ended is taken over, and
    // so is a socket file of somebody else's (never probed); a name on which another program of this user
    // still answers is refused (false).
    bool listen(const QString& windowClass, const QString& title = QString());
    void close();
    bool isListening() const;
    QString windowClass() const { return windowClass_; }
    QString title() const { return title_; }

    // Sends a message back on the connection a received message came from; false when it has closed.
    bool reply(quint64 connectionId, const LocalMessage& m);

signals:
    void messageReceived(const platform::LocalMessage& message, quint64 connectionId);

private:
    void onNewConnection();
    void onReadyRead(LocalSocket* socket, quint64 id);

    struct Connection {
        LocalSocket* socket = nullptr;
        LocalMessageDecoder decoder;
    };
    int listening_ = -1;  // the listening socket's descriptor
    QSocketNotifier* incoming_ = nullptr;
    QString windowClass_;
    QString title_;
    quint64 nextId_ = 1;
    std::vector<std::pair<quint64, std::unique_ptr<Connection>>> connections_;
};

// A connection to the program listening under a window class. Messages sent back on it arrive through
// messageReceived.
class LocalMessageClient : public QObject {
    Q_OBJECT
public:
    explicit LocalMessageClient(QObject* parent = nullptr);
    ~LocalMessageClient() override;

    bool connectTo(const QString& windowClass, int timeoutMs = 1000);
    bool isConnected() const;
    void disconnectFrom();
    QString windowClass() const { return windowClass_; }

    // Writes the message (posted: it does not wait for an answer). False when not connected.
    bool post(const LocalMessage& m);

signals:
    void messageReceived(const platform::LocalMessage& message);
    void disconnected();

private:
    void onReadyRead();

    LocalSocket* socket_ = nullptr;
    LocalMessageDecoder decoder_;
    QString windowClass_;
};

// The handle of the program listening under the window class (and, when `title` is not empty, with this
// title), or 0 when none answers within `timeoutMs`. Waits through platform::waitUntil, so a server in
// this very program answers too.
int64_t findLocalWindow(const QString& windowClass, const QString& title = QString(), int timeoutMs = 1000);

// Connects, writes one message and disconnects. False when nobody listens under the class.
bool postLocalMessage(const QString& windowClass, const LocalMessage& m, int timeoutMs = 1000);

}  // namespace platform
