// Reading a file's first lines as bytes: the cut falls after the last line the limit lets through,
// wherever it lies in the chunks the file is read in.
#include "platform/TextFileReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

TEST(TextFileReaderTest, ReadBytesStopsAfterTheLimitsLastLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("lines.txt")).toStdString();
    // Lines of 1 to 97 bytes over several 64 KB chunks, the last without its line end.
    std::vector<std::size_t> ends;  // the offset after each line's end
    std::string bytes;
    for (int i = 0; i < 9000; ++i) {
        bytes += std::string(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26));
        bytes += i % 5 == 0 ? "\r\n" : "\n";
        ends.push_back(bytes.size());
    }
    bytes += "last";
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        ASSERT_TRUE(out.good());
    }
    // The line that crosses the end of the first chunk, and the lines around it.
    std::size_t atChunk = 0;
    while (ends[atChunk] < 65536) ++atChunk;
    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, atChunk - 1, atChunk, atChunk + 1,
                              std::size_t{8999}, std::size_t{9000}, std::size_t{9001}, std::size_t{100000}, SIZE_MAX}) {
        TextFileReader reader(path);
        ASSERT_TRUE(reader.open());
        std::string got;
        ASSERT_TRUE(reader.readBytes(got, limit, SIZE_MAX));
        const std::size_t expected = limit == 0 ? 0 : limit <= ends.size() ? ends[limit - 1] : bytes.size();
        EXPECT_EQ(got.size(), expected) << "limit " << limit;
        EXPECT_EQ(got, bytes.substr(0, expected)) << "limit " << limit;
    }
}

}  // namespace
