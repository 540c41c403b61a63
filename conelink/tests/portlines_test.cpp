// Lines from a port: the assembler the port monitor, the cone search and the clock synchronisation
// share, and the hook that routes a port's bytes to its reader while the reader lives.
#include "conelink/PortLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace conelink;

namespace {

std::vector<std::string> feedAll(LineAssembler& a, const std::string& bytes) {
    std::vector<std::string> lines;
    for (const char c : bytes)
        if (a.feed(c) == LineAssembler::Fed::LineEnded) lines.push_back(a.line());
    return lines;
}

TEST(LineAssemblerTest, BytesBecomeLines) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
        std::string partial;
    };
    const Case cases[] = {
        {"CR ends a line, LF is ignored", "A,10\r\nB,20\r\nC", {"A,10", "B,20"}, "C"},
        {"a backspace takes back a character", "VEX\bR\r", {"VER"}, ""},
        {"a backspace on an empty line does nothing", "\b\bOK\r", {"OK"}, ""},
        {"an empty line", "\r\r", {"", ""}, ""},
        {"a line without an end waits", "D,1", {}, "D,1"},
    };
    for (const Case& c : cases) {
        LineAssembler a;
        EXPECT_EQ(feedAll(a, c.bytes), c.lines) << c.name;
        EXPECT_EQ(a.partial(), c.partial) << c.name;
    }
}

TEST(LineAssemblerTest, ALineBeyondTheLimitIsDroppedAndTheNextOneCounts) {
    LineAssembler a;
    int dropped = 0;
    for (std::size_t i = 0; i < LineAssembler::kMaxLength + 10; ++i)
        if (a.feed('x') == LineAssembler::Fed::Dropped) ++dropped;
    EXPECT_EQ(dropped, 1);
    EXPECT_LE(a.partial().size(), LineAssembler::kMaxLength);
    a.clear();
    EXPECT_EQ(feedAll(a, "A,1\r"), std::vector<std::string>{"A,1"});
}

TEST(ReceiveHookTest, RoutesTheBytesOnlyWhileItLives) {
    TCommPortDriver port;
    std::string got;
    {
        ReceiveHook hook(port, [&](const char* data, uint32_t size) { got.append(data, size); });
        ASSERT_TRUE(port.OnReceiveData);
        port.OnReceiveData("AB", 2);
    }
    EXPECT_EQ(got, "AB");
    EXPECT_FALSE(port.OnReceiveData);  // a reader that is gone gets nothing
}

}  // namespace
