#include "platform/LocalMessages.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr char kMagic[4] = {'T', 'V', 'L', 'M'};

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

}  // namespace

QByteArray encodeLocalMessage(const LocalMessage& m) {
    QByteArray out;
    out.reserve(kLocalMessageHeaderSize + m.payload.size());
    out.append(kMagic, 4);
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
        if (std::memcmp(p, kMagic, 4) != 0) {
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
    if (!failed_ && buffer_.size() - pos >= 4 && std::memcmp(buffer_.constData() + pos, kMagic, 4) != 0) failed_ = true;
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
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200)) {
            probe.abort();
            return false;
        }
    }
    // Whatever else lies under the name (a stale socket, one of somebody else's) is not ours to answer for.
    if (::unlink(QFile::encodeName(name).constData()) != 0 && errno != ENOENT) return false;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    windowClass_ = windowClass;
    title_ = title;
    connect(server_, &QLocalServer::newConnection, this, &LocalMessageServer::onNewConnection);
    return true;
}

void LocalMessageServer::close() {
    for (auto& c : connections_) {
        c.second->socket->disconnect(this);
        c.second->socket->abort();
        c.second->socket->deleteLater();
    }
    connections_.clear();
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
    windowClass_.clear();
}

bool LocalMessageServer::isListening() const { return server_ && server_->isListening(); }

void LocalMessageServer::onNewConnection() {
    while (server_ && server_->hasPendingConnections()) {
        QLocalSocket* socket = server_->nextPendingConnection();
        const quint64 id = nextId_++;
        auto c = std::make_unique<Connection>();
        c->socket = socket;
        connections_.emplace_back(id, std::move(c));
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, id] { onReadyRead(socket, id); });
        connect(socket, &QLocalSocket::disconnected, this, [this, id] {
            auto it =
                std::find_if(connections_.begin(), connections_.end(), [id](const auto& e) { return e.first == id; });
            if (it == connections_.end()) return;
            it->second->socket->disconnect(this);
            it->second->socket->deleteLater();
            connections_.erase(it);
        });
        if (socket->bytesAvailable() > 0) onReadyRead(socket, id);
    }
}

void LocalMessageServer::onReadyRead(QLocalSocket* socket, quint64 id) {
    auto it = std::find_if(connections_.begin(), connections_.end(), [id](const auto& e) { return e.first == id; });
    if (it == connections_.end()) return;
    std::vector<LocalMessage> messages;
    const bool ok = it->second->decoder.feed(socket->readAll(), messages);
    QPointer<QLocalSocket> guard(socket);  // a handler may run a nested event loop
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
        // Not our protocol: drop the connection (its entry goes when it reports the disconnection).
        guard->abort();
    }
}

bool LocalMessageServer::reply(quint64 connectionId, const LocalMessage& m) {
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [connectionId](const auto& e) { return e.first == connectionId; });
    if (it == connections_.end()) return false;
    QLocalSocket* s = it->second->socket;
    if (s->state() != QLocalSocket::ConnectedState) return false;
    if (s->write(encodeLocalMessage(m)) < 0) return false;
    s->flush();
    return true;
}

// ---------------------------------------------------------------------------------------------------

LocalMessageClient::LocalMessageClient(QObject* parent) : QObject(parent) {}

LocalMessageClient::~LocalMessageClient() { disconnectFrom(); }

bool LocalMessageClient::connectTo(const QString& windowClass, int timeoutMs) {
    disconnectFrom();
    const QString name = localServerName(windowClass);
    if (!isOwnLocalSocket(name)) return false;
    socket_ = new QLocalSocket(this);
    socket_->connectToServer(name);
    if (!socket_->waitForConnected(timeoutMs)) {
        delete socket_;
        socket_ = nullptr;
        return false;
    }
    windowClass_ = windowClass;
    decoder_ = LocalMessageDecoder();
    connect(socket_, &QLocalSocket::readyRead, this, &LocalMessageClient::onReadyRead);
    connect(socket_, &QLocalSocket::disconnected, this, &LocalMessageClient::disconnected);
    return true;
}

bool LocalMessageClient::isConnected() const { return socket_ && socket_->state() == QLocalSocket::ConnectedState; }

void LocalMessageClient::disconnectFrom() {
    if (!socket_) return;
    socket_->disconnect(this);
    if (socket_->state() == QLocalSocket::ConnectedState && socket_->bytesToWrite() > 0)
        socket_->waitForBytesWritten(1000);
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
    windowClass_.clear();
}

bool LocalMessageClient::post(const LocalMessage& m) {
    if (!isConnected()) return false;
    if (socket_->write(encodeLocalMessage(m)) < 0) return false;
    socket_->flush();
    return true;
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
