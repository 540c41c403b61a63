/*
 * Tests the local message layer in three steps: the fixed little-endian frame that
 * encodeLocalMessage writes, a LocalMessageDecoder that is fed the byte stream in chunks and stays
 * failed after foreign bytes or an oversized length, and a server and client that pass these
 * frames over local sockets named per user and per scope. Fixture tests set TERRAVA_IPC_SCOPE
 * before each test and unset it after it. The frame tests use plain TEST and run with no scope
 * set. Socket tests wait for delivery with waitUntil, giving up after 30000 ms.
 */
#include "platform/LocalMessages.h"

#include "platform/Clock.h"

#include "OtherUser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <cstdio>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace platform;

namespace {

class LocalMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a process id of 4242 the scope is "lmtest4242". NamesArePerUserAndScoped checks
        // that socket names contain "lmtest".
        qputenv("TERRAVA_IPC_SCOPE", QByteArray("lmtest") + QByteArray::number(QCoreApplication::applicationPid()));
    }
    void TearDown() override { qunsetenv("TERRAVA_IPC_SCOPE"); }
};

// The payload defaults to empty and is moved into the message.
LocalMessage msg(uint32_t number, int64_t w, int64_t l, QByteArray payload = {}) {
    LocalMessage m;
    m.message = number;
    m.wParam = w;
    m.lParam = l;
    m.payload = std::move(payload);
    return m;
}

}  // namespace

TEST(LocalMessageFrame, EncodesFieldsLittleEndianAtFixedOffsets) {
    // Header fields sit at offsets 0, 4, 8, 16 and 24, so the header is 28 bytes and the payload
    // starts at offset 28. 1124 is 0x464, which is written as 64 04 00 00. The value -2 in 64-bit
    // two's complement is fe followed by seven ff bytes.
    const QByteArray f = encodeLocalMessage(msg(1124, 0x0102030405060708LL, -2, "ab"));
    const QByteArray expected = QByteArray::fromHex(
        "54564c4d"          // "TVLM"
        "64040000"          // 1124
        "0807060504030201"  // wParam
        "feffffffffffffff"  // lParam -2
        "02000000"          // payload length
        "6162");
    EXPECT_EQ(f.toHex(), expected.toHex());
}

TEST(LocalMessageFrame, DecodesAcrossArbitraryChunks) {
    const std::vector<LocalMessage> sent = {msg(1124, 5, 100), msg(kCopyDataMessage, -7, 3, "/opt/x/Trelvo"),
                                            msg(0, 0, 0), msg(42, INT64_MIN, INT64_MAX, QByteArray(1000, 'z'))};
    QByteArray stream;
    for (const auto& m : sent) stream += encodeLocalMessage(m);

    // A chunk of 1 or 3 bytes splits every field. A chunk of 28 is exactly one header, and 29 is a
    // header plus one payload byte. The whole stream is 112 header bytes plus 1013 payload bytes,
    // so a chunk of 4096 feeds it in one call.
    for (int chunk : {1, 3, 28, 29, 4096}) {
        LocalMessageDecoder d;
        std::vector<LocalMessage> got;
        // Every feed must succeed. mid() returns a shorter tail for the last chunk.
        for (qsizetype i = 0; i < stream.size(); i += chunk) ASSERT_TRUE(d.feed(stream.mid(i, chunk), got));
        ASSERT_EQ(got.size(), sent.size()) << "chunk " << chunk;
        for (std::size_t k = 0; k < sent.size(); ++k) EXPECT_EQ(got[k], sent[k]) << "chunk " << chunk;
    }
}

TEST(LocalMessageFrame, RejectsForeignBytesAndOversizedPayloads) {
    {
        LocalMessageDecoder d;
        std::vector<LocalMessage> got;
        // An HTTP request fails the magic check and produces no message.
        EXPECT_FALSE(d.feed(QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n"), got));
        EXPECT_TRUE(got.empty());
        EXPECT_FALSE(d.feed(encodeLocalMessage(msg(1, 1, 1)), got));  // stays failed
    }
    {
        QByteArray f = encodeLocalMessage(msg(1, 1, 1));
        const quint32 huge = kMaxLocalMessagePayload + 1;
        // Offset 24 is the payload length field. No payload bytes follow it here, so the decoder
        // must refuse the frame on the length alone.
        std::memcpy(f.data() + 24, &huge, 4);
        LocalMessageDecoder d;
        std::vector<LocalMessage> got;
        EXPECT_FALSE(d.feed(f, got));
    }
}

TEST_F(LocalMessagesTest, ServerAndClientExchangeMessagesBothWays) {
    LocalMessageServer server;
    // The title given to listen is what findLocalWindow later matches against.
    ASSERT_TRUE(server.listen("TTestWindow", "Test title"));
    std::vector<LocalMessage> atServer;
    quint64 lastConnection = 0;
    // The connection id is kept so that the reply goes back to this client.
    QObject::connect(&server, &LocalMessageServer::messageReceived, [&](const LocalMessage& m, quint64 c) {
        atServer.push_back(m);
        lastConnection = c;
    });

    LocalMessageClient client;
    ASSERT_TRUE(client.connectTo("TTestWindow"));
    std::vector<LocalMessage> atClient;
    QObject::connect(&client, &LocalMessageClient::messageReceived,
                     [&](const LocalMessage& m) { atClient.push_back(m); });

    ASSERT_TRUE(client.post(msg(1124, 77, 7, "hello")));
    ASSERT_TRUE(client.post(msg(1124, 78, 9)));
    // Both posts must arrive, and in the order they were sent.
    ASSERT_TRUE(waitUntil([&] { return atServer.size() == 2; }, 30000));
    EXPECT_EQ(atServer[0], msg(1124, 77, 7, "hello"));
    EXPECT_EQ(atServer[1], msg(1124, 78, 9));

    // The reply is addressed by the connection id of the last message received.
    ASSERT_TRUE(server.reply(lastConnection, msg(1124, 5330, 100)));
    ASSERT_TRUE(waitUntil([&] { return atClient.size() == 1; }, 30000));
    EXPECT_EQ(atClient[0], msg(1124, 5330, 100));
}

// Messages far larger than what a socket holds at once go out in parts as the other end reads, and
// arrive whole and in order.
TEST_F(LocalMessagesTest, LargeMessagesArriveWholeBothWays) {
    LocalMessageServer server;
    ASSERT_TRUE(server.listen("TLarge"));
    std::vector<LocalMessage> atServer;
    quint64 connection = 0;
    QObject::connect(&server, &LocalMessageServer::messageReceived, [&](const LocalMessage& m, quint64 c) {
        atServer.push_back(m);
        connection = c;
    });
    LocalMessageClient client;
    ASSERT_TRUE(client.connectTo("TLarge"));
    std::vector<LocalMessage> atClient;
    QObject::connect(&client, &LocalMessageClient::messageReceived,
                     [&](const LocalMessage& m) { atClient.push_back(m); });

    // The payload is exactly the limit. The byte pattern i * 7 + i / 4096 varies across the
    // buffer, so a lost or reordered part would change the content.
    QByteArray big(kMaxLocalMessagePayload, '\0');
    for (qsizetype i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 4096);
    ASSERT_TRUE(client.post(msg(kCopyDataMessage, 1, 2, big)));
    ASSERT_TRUE(client.post(msg(1124, 3, 4)));
    ASSERT_TRUE(waitUntil([&] { return atServer.size() == 2; }, 30000));
    // EXPECT_TRUE with == keeps a failure from printing the whole payload.
    EXPECT_TRUE(atServer[0] == msg(kCopyDataMessage, 1, 2, big));
    EXPECT_EQ(atServer[1], msg(1124, 3, 4));

    // 3 * 1024 * 1024 is 3145728 bytes, taken from the end of the buffer.
    const QByteArray back = big.right(3 * 1024 * 1024);
    ASSERT_TRUE(server.reply(connection, msg(1125, 5, 6, back)));
    ASSERT_TRUE(waitUntil([&] { return atClient.size() == 1; }, 30000));
    EXPECT_TRUE(atClient[0] == msg(1125, 5, 6, back));
}

// The socket is this user's only, from the moment it has its name, and goes with its server.
TEST_F(LocalMessagesTest, TheSocketIsOwnerOnlyAndGoesWithItsServer) {
    const QString name = localServerName("TTidy");
    {
        LocalMessageServer server;
        ASSERT_TRUE(server.listen("TTidy"));
        EXPECT_TRUE(isOwnLocalSocket(name));
        EXPECT_TRUE(localWindowClasses().contains("TTidy"));
        // Nothing else is left in the folder by the making of the socket.
        EXPECT_EQ(QDir(QFileInfo(name).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                 QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(name).fileName()});
    }
    // Leaving the scope destroys the server, which removes the file and the class entry.
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_FALSE(localWindowClasses().contains("TTidy"));
}

TEST_F(LocalMessagesTest, FindWindowMeansItsSocketAnswersWithTheRightTitle) {
    // A return of 0 means no window was found. A match returns this process's localHandle().
    EXPECT_EQ(findLocalWindow("TNobodyHere"), 0);
    LocalMessageServer server;
    ASSERT_TRUE(server.listen("TTitled", "Trelvo"));
    EXPECT_EQ(findLocalWindow("TTitled", "Trelvo"), localHandle());
    EXPECT_EQ(findLocalWindow("TTitled"), localHandle());
    // An empty title matches any title, but a different title does not match.
    EXPECT_EQ(findLocalWindow("TTitled", "Other"), 0);
    server.close();
    // After close() the name no longer answers.
    EXPECT_EQ(findLocalWindow("TTitled"), 0);
}

TEST_F(LocalMessagesTest, OneShotPostArrivesAndNobodyListeningFails) {
    // With no server listening, a one-shot post fails instead of waiting.
    EXPECT_FALSE(postLocalMessage("TAbsent", msg(1, 2, 3)));
    LocalMessageServer server;
    ASSERT_TRUE(server.listen("TPostTarget"));
    std::vector<LocalMessage> got;
    QObject::connect(&server, &LocalMessageServer::messageReceived,
                     [&](const LocalMessage& m, quint64) { got.push_back(m); });
    ASSERT_TRUE(postLocalMessage("TPostTarget", msg(kCopyDataMessage, 1, 0, "C:/path")));
    ASSERT_TRUE(waitUntil([&] { return !got.empty(); }, 30000));
    EXPECT_EQ(got[0].payload, QByteArray("C:/path"));
}

TEST_F(LocalMessagesTest, SecondServerUnderALiveNameIsRefusedAStaleNameIsTakenOver) {
    LocalMessageServer first;
    ASSERT_TRUE(first.listen("TSingle"));
    LocalMessageServer second;
    EXPECT_FALSE(second.listen("TSingle"));
    first.close();

    // A socket file left behind by a program that ended.
    const QString stale = localServerName("TStale");
    {
        // An empty plain file at the socket path stands in for the leftover. Nothing answers
        // there, so the third listen takes the name over.
        QFile f(stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    LocalMessageServer third;
    EXPECT_TRUE(third.listen("TStale"));
    EXPECT_NE(findLocalWindow("TStale"), 0);
}

TEST_F(LocalMessagesTest, ForeignBytesDropTheirConnectionOnlyTheServerGoesOn) {
    LocalMessageServer server;
    ASSERT_TRUE(server.listen("TRobust"));
    int received = 0;
    QObject::connect(&server, &LocalMessageServer::messageReceived, [&](const LocalMessage&, quint64) { ++received; });

    // A raw QLocalSocket skips the framing and writes bytes that the decoder rejects.
    QLocalSocket rogue;
    rogue.connectToServer(localServerName("TRobust"));
    ASSERT_TRUE(rogue.waitForConnected(30000));
    rogue.write("this is not a frame at all, not even close");
    rogue.flush();
    // The server drops only this connection once its decoder fails.
    EXPECT_TRUE(waitUntil([&] { return rogue.state() == QLocalSocket::UnconnectedState; }, 30000));
    EXPECT_EQ(received, 0);

    // A new connection to the same server is still served.
    ASSERT_TRUE(postLocalMessage("TRobust", msg(1124, 1, 2)));
    EXPECT_TRUE(waitUntil([&] { return received == 1; }, 30000));
}

TEST_F(LocalMessagesTest, NamesArePerUserAndScoped) {
    const QString name = localServerName("TMIRAVOF");
    // The server name ends with "-" and the class, and localObjectName appends ":" and the object
    // name to the scope.
    EXPECT_TRUE(name.endsWith("-TMIRAVOF"));
    EXPECT_TRUE(name.contains("lmtest"));
    EXPECT_TRUE(localObjectName("Vardex to Miravo channels").endsWith(":Vardex to Miravo channels"));
    qunsetenv("TERRAVA_IPC_SCOPE");
    // Without a scope the object name is returned unchanged, and the server name changes as well.
    EXPECT_EQ(localObjectName("Vardex to Miravo channels"), "Vardex to Miravo channels");
    EXPECT_NE(localServerName("TMIRAVOF"), name);
}

// Sockets are files in the user's private folder; one that is not this user's, or that others may use,
// is never connected to, and a server takes its name over instead of giving way to it.
TEST_F(LocalMessagesTest, SocketsOfAnotherUserOrOpenToOthersAreNeverUsed) {
    test::PrivateRuntimeDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // Every socket name lies under this runtime folder.
    EXPECT_TRUE(localServerName("TMIRAVOF").startsWith(runtime.path() + "/"));

    // A program of this user listening with a socket that everybody may use.
    QLocalServer open;
    ASSERT_TRUE(open.listen(localServerName("TOpen")));
    // Mode 0777 opens the socket to every user. The lookups below therefore give up, each after
    // 300 ms.
    ASSERT_EQ(::chmod(localServerName("TOpen").toLocal8Bit().constData(), 0777), 0);
    EXPECT_FALSE(isOwnLocalSocket(localServerName("TOpen")));
    EXPECT_EQ(findLocalWindow("TOpen", QString(), 300), 0);
    EXPECT_FALSE(postLocalMessage("TOpen", msg(1124, 1, 2), 300));
    EXPECT_FALSE(localWindowClasses().contains("TOpen"));

    // This part runs only where the test can act as another user.
    if (test::canActAsOtherUser()) {
        // Another user listening under the name the program is about to take.
        QTemporaryDir othersFolder;
        ASSERT_TRUE(othersFolder.isValid());
        // The folder is opened to every user so that the other user can create its socket in it.
        ASSERT_EQ(::chmod(othersFolder.path().toLocal8Bit().constData(), 0777), 0);
        const QString othersSocket = othersFolder.filePath("s");
        test::OthersListeningSocket others(othersSocket);
        ASSERT_TRUE(others.listening());
        // Renaming puts the other user's listening socket at this user's name for the class.
        ASSERT_EQ(std::rename(othersSocket.toLocal8Bit().constData(),
                              localServerName("TPlanted").toLocal8Bit().constData()),
                  0);
        QLocalSocket reaches;
        reaches.connectToServer(localServerName("TPlanted"));
        ASSERT_TRUE(reaches.waitForConnected(30000));  // it does listen
        reaches.abort();

        // The socket does accept connections, but it is not this user's, so find and post refuse
        // it. listen then takes the name over, and the new server is found by its title "Mine".
        EXPECT_EQ(findLocalWindow("TPlanted", QString(), 300), 0);
        EXPECT_FALSE(postLocalMessage("TPlanted", msg(1124, 1, 2), 300));
        LocalMessageServer server;
        EXPECT_TRUE(server.listen("TPlanted", "Mine"));
        EXPECT_EQ(findLocalWindow("TPlanted", "Mine"), localHandle());
        EXPECT_TRUE(localWindowClasses().contains("TPlanted"));
    }
}
