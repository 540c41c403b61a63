#include "platform/LocalMessages.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QtEndian>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

namespace platform {

// One end of a connected local socket: what arrives is read as soon as it is there and kept for
// readAll(); what is written goes out at once as far as the socket takes it, the rest when the socket
// can take more. When the other end goes, the socket closes and says so (disconnected).
class LocalSocket : public QObject {
    Q_OBJECT
public:
    // Takes over a connected, non-blocking descriptor.
    LocalSocket(int fd, QObject* parent);
    ~LocalSocket() override { abort(); }

    // A socket connected to the server listening at `path`; null when nobody listens there within
    // `timeoutMs`.
    static LocalSocket* connectTo(const QString& path, int timeoutMs, QObject* parent);

    bool isConnected() const { return fd_ >= 0; }
    QByteArray readAll() { return std::exchange(input_, QByteArray()); }
    // False when the socket is closed.
    bool write(const QByteArray& bytes);
    qsizetype bytesToWrite() const { return output_.size(); }
    // True once everything written has gone out, within `timeoutMs`.
    bool waitForBytesWritten(int timeoutMs);
    // Closes at once, dropping what was not written yet; says nothing.
    void abort();

signals:
    void readyRead();
    void disconnected();

private:
    void onReadable();
    // Writes what the socket takes now; false when the other end has gone.
    bool sendPending();
    void lost();

    int fd_;
    QSocketNotifier* readable_ = nullptr;
    QSocketNotifier* writable_ = nullptr;
    QByteArray input_;
    QByteArray output_;
};

namespace {

constexpr char kMessageMagic[4] = {'T', 'V', 'L', 'M'};

template <typename T>
void putLE(QByteArray& out, T v) {
    char bytes[sizeof(T)];
    qToLittleEndian(v, bytes);
    out.append(bytes, static_cast<qsizetype>(sizeof(T)));
}

template <typename T>
T getLE(const char* p) {
    return qFromLittleEndian<T>(p);
}

QString scope() { return qEnvironmentVariable("TERRAVA_IPC_SCOPE").trimmed(); }

// Checks that `path` is a folder of this user that nobody else may enter, without following a link.
// With `make`, the folder is made (0700) when missing and a folder of this user's that is open to others
// is closed (for the system's runtime folder that is not ours to change, `make` is false).
bool privateFolder(const QString& path, bool make, QString* why) {
    const QByteArray native = QFile::encodeName(path);
    if (make && ::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        *why = QStringLiteral("%1 cannot be made: %2").arg(path, errnoText(errno));
        return false;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *why = QStringLiteral("%1 is not a folder: %2").arg(path, errnoText(errno));
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    if (ok && st.st_uid != ::geteuid()) {
        *why = QStringLiteral("%1 belongs to another user").arg(path);
        ok = false;
    } else if (ok && (st.st_mode & 077) != 0 && !(make && ::fchmod(fd, 0700) == 0)) {
        *why = QStringLiteral("%1 is open to other users").arg(path);
        ok = false;
    } else if (!ok) {
        *why = QStringLiteral("%1 is not a folder").arg(path);
    }
    ::close(fd);
    return ok;
}

QString serverPrefix() {
    const QString s = scope();
    return s.isEmpty() ? QStringLiteral("terrava-") : QStringLiteral("terrava-") + s + QLatin1Char('-');
}

// The address of a socket file; nothing when the path does not fit.
std::optional<sockaddr_un> socketAddress(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.isEmpty() || native.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    return address;
}

int localStreamSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

// Listens at `path` with a socket only this user may use: it is made in a folder of its own beside
// `path`, closed to others, and only then moved under its name, so that nobody finds it open. The
// descriptor, or -1.
int listenOwnerOnly(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    QByteArray pattern = QFile::encodeName(folder + QStringLiteral("/.socketXXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr) return -1;
    const QString made = QFile::decodeName(pattern) + QStringLiteral("/s");
    const auto address = socketAddress(made);
    const auto target = socketAddress(path);
    int fd = address && target ? localStreamSocket() : -1;
    if (fd >= 0 && (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
                    ::chmod(address->sun_path, 0700) != 0 || ::listen(fd, 50) != 0 ||
                    ::rename(address->sun_path, target->sun_path) != 0)) {
        ::close(fd);
        fd = -1;
    }
    if (address) ::unlink(address->sun_path);  // left only when it was not moved
    ::rmdir(pattern.constData());
    return fd;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------

LocalSocket::LocalSocket(int fd, QObject* parent) : QObject(parent), fd_(fd) {
    readable_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(readable_, &QSocketNotifier::activated, this, &LocalSocket::onReadable);
    writable_ = new QSocketNotifier(fd_, QSocketNotifier::Write, this);
    writable_->setEnabled(false);
    connect(writable_, &QSocketNotifier::activated, this, [this] {
        if (!sendPending()) lost();
    });
}

LocalSocket* LocalSocket::connectTo(const QString& path, int timeoutMs, QObject* parent) {
    const auto address = socketAddress(path);
    if (!address) return nullptr;
    const int fd = localStreamSocket();
    if (fd < 0) return nullptr;
    // A local connection is made at once, or refused at once; only a server with a full backlog makes
    // the caller try again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0)
            return new LocalSocket(fd, parent);
        if ((errno != EAGAIN && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::close(fd);
    return nullptr;
}

bool LocalSocket::write(const QByteArray& bytes) {
    if (fd_ < 0) return false;
    output_.append(bytes);
    if (!sendPending()) {
        // The other end has gone: the reading side tells the owner.
        writable_->setEnabled(false);
        return false;
    }
    return true;
}

bool LocalSocket::sendPending() {
    while (fd_ >= 0 && !output_.isEmpty()) {
        const ssize_t n = ::send(fd_, output_.constData(), static_cast<std::size_t>(output_.size()), MSG_NOSIGNAL);
        if (n > 0) {
            output_.remove(0, n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            return false;
        }
    }
    if (writable_) writable_->setEnabled(fd_ >= 0 && !output_.isEmpty());
    return true;
}

bool LocalSocket::waitForBytesWritten(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (fd_ >= 0 && !output_.isEmpty()) {
        if (!sendPending()) return false;
        if (output_.isEmpty()) break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
    }
    return fd_ >= 0;
}

void LocalSocket::onReadable() {
    char buffer[65536];
    bool gone = false;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            input_.append(buffer, static_cast<qsizetype>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            gone = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
    }
    QPointer<LocalSocket> self(this);  // a reader may close the socket, or run a nested event loop
    if (!input_.isEmpty()) emit readyRead();
    if (gone && self && fd_ >= 0) lost();
}

void LocalSocket::lost() {
    abort();
    emit disconnected();
}

void LocalSocket::abort() {
    // The notifiers may be the ones calling: they go once control is back in the event loop.
    for (QSocketNotifier* n : {readable_, writable_}) {
        if (!n) continue;
        n->setEnabled(false);
        n->deleteLater();
    }
    readable_ = nullptr;
    writable_ = nullptr;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    output_.clear();
}

QByteArray encodeLocalMessage(const LocalMessage& m) {
    QByteArray out;
    out.reserve(kLocalMessageHeaderSize + m.payload.size());
    out.append(kMessageMagic, 4);
    putLE<uint32_t>(out, m.message);
    putLE<int64_t>(out, m.wParam);
    putLE<int64_t>(out, m.lParam);
    putLE<uint32_t>(out, static_cast<uint32_t>(m.payload.size()));
    out.append(m.payload);
    return out;
}

bool LocalMessageDecoder::feed(const QByteArray& bytes, std::vector<LocalMessage>& out) {
    if (failed_) return false;
    buffer_.append(bytes);
    qsizetype pos = 0;
    while (buffer_.size() - pos >= kLocalMessageHeaderSize) {
        const char* p = buffer_.constData() + pos;
        if (std::memcmp(p, kMessageMagic, 4) != 0) {
            failed_ = true;
            break;
        }
        const uint32_t length = getLE<uint32_t>(p + 24);
        if (length > static_cast<uint32_t>(kMaxLocalMessagePayload)) {
            failed_ = true;
            break;
        }
        const qsizetype frame = kLocalMessageHeaderSize + static_cast<qsizetype>(length);
        if (buffer_.size() - pos < frame) break;
        LocalMessage m;
        m.message = getLE<uint32_t>(p + 4);
        m.wParam = getLE<int64_t>(p + 8);
        m.lParam = getLE<int64_t>(p + 16);
        m.payload = QByteArray(p + kLocalMessageHeaderSize, static_cast<qsizetype>(length));
        out.push_back(std::move(m));
        pos += frame;
    }
    // A partial frame's magic is checked as soon as it is there: foreign bytes fail at once.
    if (!failed_ && buffer_.size() - pos >= 4 && std::memcmp(buffer_.constData() + pos, kMessageMagic, 4) != 0) failed_ = true;
    if (failed_) {
        buffer_.clear();
        return false;
    }
    buffer_.remove(0, pos);
    return true;
}

QString localRuntimeDir(QString* why) {
    QString reason;
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg) && privateFolder(xdg, false, &reason)) return xdg;
    const QString base =
        QDir::tempPath() + QStringLiteral("/terrava-%1").arg(static_cast<qulonglong>(::geteuid()));
    for (int n = 0; n < 10; ++n) {
        const QString path = n == 0 ? base : base + QLatin1Char('-') + QString::number(n);
        if (privateFolder(path, true, &reason)) return path;
    }
    if (why) *why = QStringLiteral("No private folder for local messages: ") + reason;
    return {};
}

QString localServerName(const QString& windowClass) {
    const QString dir = localRuntimeDir();
    if (dir.isEmpty()) return {};
    return dir + QLatin1Char('/') + serverPrefix() + windowClass;
}

bool isOwnLocalSocket(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QStringList localWindowClasses() {
    const QString dir = localRuntimeDir();
    if (dir.isEmpty()) return {};
    const QString prefix = serverPrefix();
    QStringList classes;
    for (const QString& file : QDir(dir).entryList({prefix + QLatin1Char('*')}, QDir::System)) {
        const QString windowClass = file.mid(prefix.size());
        if (isOwnLocalSocket(dir + QLatin1Char('/') + file)) classes.push_back(windowClass);
    }
    return classes;
}

QString localObjectName(const QString& name) {
    const QString s = scope();
    return s.isEmpty() ? name : s + QLatin1Char(':') + name;
}

int64_t localHandle() { return static_cast<int64_t>(QCoreApplication::applicationPid()); }

// ---------------------------------------------------------------------------------------------------

LocalMessageServer::LocalMessageServer(QObject* parent) : QObject(parent) {}

LocalMessageServer::~LocalMessageServer() { close(); }

bool LocalMessageServer::listen(const QString& windowClass, const QString& title) {
    close();
    const QString name = localServerName(windowClass);
    if (name.isEmpty()) return false;
    if (isOwnLocalSocket(name)) {
        // A program of this user answering under this name keeps it; a socket nobody answers on is stale.
        if (std::unique_ptr<LocalSocket> probe{LocalSocket::connectTo(name, 200, nullptr)}) return false;
    }
    // Whatever else lies under the name (a stale socket, one of somebody else's) is not ours to answer for.
    if (::unlink(QFile::encodeName(name).constData()) != 0 && errno != ENOENT) return false;
    listening_ = listenOwnerOnly(name);
    if (listening_ < 0) return false;
    incoming_ = new QSocketNotifier(listening_, QSocketNotifier::Read, this);
    connect(incoming_, &QSocketNotifier::activated, this, &LocalMessageServer::onNewConnection);
    windowClass_ = windowClass;
    title_ = title;
    return true;
}

void LocalMessageServer::close() {
    for (auto& c : connections_) {
        c.second->socket->disconnect(this);
        c.second->socket->abort();
        c.second->socket->deleteLater();
    }
    connections_.clear();
    if (incoming_) {
        incoming_->setEnabled(false);
        incoming_->deleteLater();
        incoming_ = nullptr;
    }
    if (listening_ >= 0) {
        ::close(listening_);
        listening_ = -1;
        // The name goes with the server.
        if (const QString name = localServerName(windowClass_); !name.isEmpty())
            ::unlink(QFile::encodeName(name).constData());
    }
    windowClass_.clear();
}

bool LocalMessageServer::isListening() const { return listening_ >= 0; }

void LocalMessageServer::onNewConnection() {
    for (;;) {
        const int fd = ::accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // none pending (or none to be had now: the notifier calls again)
        }
        auto* socket = new LocalSocket(fd, this);
        const quint64 id = nextId_++;
        auto c = std::make_unique<Connection>();
        c->socket = socket;
        connections_.emplace_back(id, std::move(c));
        connect(socket, &LocalSocket::readyRead, this, [this, socket, id] { onReadyRead(socket, id); });
        connect(socket, &LocalSocket::disconnected, this, [this, id] {
            auto it =
                std::find_if(connections_.begin(), connections_.end(), [id](const auto& e) { return e.first == id; });
            if (it == connections_.end()) return;
            it->second->socket->disconnect(this);
            it->second->socket->deleteLater();
            connections_.erase(it);
        });
    }
}

void LocalMessageServer::onReadyRead(LocalSocket* socket, quint64 id) {
    auto it = std::find_if(connections_.begin(), connections_.end(), [id](const auto& e) { return e.first == id; });
    if (it == connections_.end()) return;
    std::vector<LocalMessage> messages;
    const bool ok = it->second->decoder.feed(socket->readAll(), messages);
    QPointer<LocalSocket> guard(socket);  // a handler may run a nested event loop
    for (const LocalMessage& m : messages) {
        if (m.message == kQueryMessage) {
            LocalMessage answer;
            answer.message = kQueryMessage;
            answer.wParam = localHandle();
            answer.payload = title_.toUtf8();
            reply(id, answer);
            continue;
        }
        emit messageReceived(m, id);
    }
    if (!ok && guard) {
        // Not our protocol: drop the connection.
        auto gone =
            std::find_if(connections_.begin(), connections_.end(), [id](const auto& e) { return e.first == id; });
        if (gone != connections_.end()) {
            gone->second->socket->disconnect(this);
            gone->second->socket->abort();
            gone->second->socket->deleteLater();
            connections_.erase(gone);
        }
    }
}

bool LocalMessageServer::reply(quint64 connectionId, const LocalMessage& m) {
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [connectionId](const auto& e) { return e.first == connectionId; });
    if (it == connections_.end()) return false;
    return it->second->socket->write(encodeLocalMessage(m));
}

// ---------------------------------------------------------------------------------------------------

LocalMessageClient::LocalMessageClient(QObject* parent) : QObject(parent) {}

LocalMessageClient::~LocalMessageClient() { disconnectFrom(); }

bool LocalMessageClient::connectTo(const QString& windowClass, int timeoutMs) {
    disconnectFrom();
    const QString name = localServerName(windowClass);
    if (!isOwnLocalSocket(name)) return false;
    socket_ = LocalSocket::connectTo(name, timeoutMs, this);
    if (!socket_) return false;
    windowClass_ = windowClass;
    decoder_ = LocalMessageDecoder();
    connect(socket_, &LocalSocket::readyRead, this, &LocalMessageClient::onReadyRead);
    connect(socket_, &LocalSocket::disconnected, this, &LocalMessageClient::disconnected);
    return true;
}

bool LocalMessageClient::isConnected() const { return socket_ && socket_->isConnected(); }

void LocalMessageClient::disconnectFrom() {
    if (!socket_) return;
    socket_->disconnect(this);
    if (socket_->isConnected() && socket_->bytesToWrite() > 0) socket_->waitForBytesWritten(1000);
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
    windowClass_.clear();
}

bool LocalMessageClient::post(const LocalMessage& m) {
    if (!isConnected()) return false;
    return socket_->write(encodeLocalMessage(m));
}

void LocalMessageClient::onReadyRead() {
    if (!socket_) return;
    std::vector<LocalMessage> messages;
    const bool ok = decoder_.feed(socket_->readAll(), messages);
    for (const LocalMessage& m : messages) emit messageReceived(m);
    if (!ok && socket_) socket_->abort();
}

// ---------------------------------------------------------------------------------------------------

int64_t findLocalWindow(const QString& windowClass, const QString& title, int timeoutMs) {
    LocalMessageClient client;
    if (!client.connectTo(windowClass, timeoutMs)) return 0;
    bool answered = false;
    bool gone = false;
    int64_t handle = 0;
    QByteArray answerTitle;
    QObject::connect(&client, &LocalMessageClient::messageReceived, &client, [&](const LocalMessage& m) {
        if (m.message != kQueryMessage || answered) return;
        answered = true;
        handle = m.wParam;
        answerTitle = m.payload;
    });
    QObject::connect(&client, &LocalMessageClient::disconnected, &client, [&] { gone = true; });
    LocalMessage query;
    query.message = kQueryMessage;
    query.wParam = localHandle();
    if (!client.post(query)) return 0;
    waitUntil([&] { return answered || gone; }, timeoutMs);
    if (!answered) return 0;
    if (!title.isEmpty() && QString::fromUtf8(answerTitle) != title) return 0;
    return handle != 0 ? handle : -1;
}

bool postLocalMessage(const QString& windowClass, const LocalMessage& m, int timeoutMs) {
    LocalMessageClient client;
    if (!client.connectTo(windowClass, timeoutMs)) return false;
    return client.post(m);  // disconnectFrom (destructor) writes what is pending first
}

}  // namespace platform

#include "platform/moc_LocalMessages.cpp"
#include "LocalMessages.moc"
