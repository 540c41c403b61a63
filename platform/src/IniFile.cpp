#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool isIniBlank(char c) { return c == ' ' || c == '\t'; }

// Names are compared and hashed without case for every lookup, so eight bytes at a time: a word of
// the name is loaded whole, and its ASCII lower-case letters are made upper-case all at once.
constexpr uint64_t kEveryByte = 0x0101010101010101ull;

uint64_t foldedWord(uint64_t x) {
    const uint64_t low7 = x & (0x7F * kEveryByte);
    // The high bit of each byte: set in the first when the byte's low seven bits are 'a' or more, in
    // the second when they are past 'z' (neither sum carries into the next byte).
    const uint64_t fromA = low7 + (0x80 - 'a') * kEveryByte;
    const uint64_t pastZ = low7 + (0x80 - 'z' - 1) * kEveryByte;
    const uint64_t lower = fromA & ~pastZ & ~x & (0x80 * kEveryByte);
    return x - (lower >> 2);  // 0x20 off each lower-case letter
}

uint64_t load8(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

uint64_t load4(const char* p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The bytes of a name of fewer than eight bytes as one word (from 4 bytes on, two loads that may
// overlap; below, the first, middle and last byte), letters folded. Names of one length that are equal
// without case give the same word.
uint64_t shortNameWord(const char* p, size_t n) {
    if (n >= 4) return foldedWord(load4(p) | (load4(p + n - 4) << 32));
    if (n == 0) return 0;
    const auto byte = [p](size_t i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
    return foldedWord(byte(0) | (byte(n / 2) << 8) | (byte(n - 1) << 16));
}

bool sameName(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    if (n < 8) return shortNameWord(a.data(), n) == shortNameWord(b.data(), n);
    // Whole words, the last one ending with the name (it may overlap the one before).
    for (size_t i = 0; i + 8 < n; i += 8)
        if (foldedWord(load8(a.data() + i)) != foldedWord(load8(b.data() + i))) return false;
    return foldedWord(load8(a.data() + n - 8)) == foldedWord(load8(b.data() + n - 8));
}

// A hash of the name's words with letters folded, so that names equal without case hash alike.
uint64_t nameHash(std::string_view name) {
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const size_t n = name.size();
    uint64_t h = n * kMultiplier;
    if (n < 8) {
        h = (h ^ shortNameWord(name.data(), n)) * kMultiplier;
    } else {
        for (size_t i = 0; i + 8 < n; i += 8) h = (h ^ foldedWord(load8(name.data() + i))) * kMultiplier;
        h = (h ^ foldedWord(load8(name.data() + n - 8))) * kMultiplier;
    }
    return h ^ (h >> 29);
}

// One line of the file (without its line end), with what it means. Its text is a span of the
// IniFile's store: the file's bytes as read, followed by the text of every line written since. Name and
// value are spans of the text, so a line holds no text of its own and reading a file allocates little
// more than the file itself.
struct Line {
    size_t start = 0;                        // the text: store[start, start + length)
    uint32_t length = 0;
    uint32_t nameStart = 0, nameLength = 0;  // section or key name, trimmed (from start)
    uint32_t valueStart = 0;                 // key value as written (untrimmed): the rest of the text
    enum Kind : uint8_t { Other, Section, Key };
    Kind kind = Other;
};

// `s` read as a line of the file that begins at `start` of the store.
Line parseLine(std::string_view s, size_t start) {
    Line line;
    line.start = start;
    line.length = static_cast<uint32_t>(s.size());
    size_t i = 0;
    while (i < s.size() && isIniBlank(s[i])) ++i;
    if (i == s.size() || s[i] == ';') return line;
    auto setName = [&line, s](size_t from, size_t to) {
        const std::string_view name = trimmedSpaceTab(s.substr(from, to - from));
        line.nameStart = static_cast<uint32_t>(name.data() - s.data());
        line.nameLength = static_cast<uint32_t>(name.size());
    };
    if (s[i] == '[') {
        const size_t close = s.find(']', i + 1);
        line.kind = Line::Section;
        setName(i + 1, close == std::string_view::npos ? s.size() : close);
        return line;
    }
    const size_t eq = s.find('=');
    if (eq == std::string_view::npos) return line;
    setName(0, eq);
    if (line.nameLength == 0) return line;
    line.kind = Line::Key;
    line.valueStart = static_cast<uint32_t>(eq + 1);
    return line;
}

// A value that begins and ends with the same quote loses that pair on reading: it is stored inside one
// more pair.
bool needsQuotes(std::string_view value) {
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
}

// A value as read: blanks trimmed, then one pair of matching surrounding quotes removed.
std::string_view readValue(std::string_view raw) {
    std::string_view v = trimmedSpaceTab(raw);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

// Names to positions, the first position of each name (without case): a hash table with open
// addressing in one allocation. A name is added only when it is not there yet, so the position kept
// is that of the first name added.
class NameIndex {
public:
    template <typename NameAt>
    std::optional<uint32_t> find(std::string_view name, NameAt nameAt) const {
        if (count_ == 0) return std::nullopt;
        const uint64_t h = nameHash(name);
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.position == kEmpty) return std::nullopt;
            if (slot.tag == tagOf(h) && sameName(nameAt(slot.position), name)) return slot.position;
        }
    }
    // Adds the name at that position, unless it is there already.
    template <typename NameAt>
    void add(std::string_view name, uint32_t position, NameAt nameAt) {
        if ((count_ + 1) * 2 > slots_.size()) resize(std::max<size_t>(8, slots_.size() * 2));
        const uint64_t h = nameHash(name);
        const size_t mask = slots_.size() - 1;
        size_t i = h & mask;
        for (; slots_[i].position != kEmpty; i = (i + 1) & mask)
            if (slots_[i].tag == tagOf(h) && sameName(nameAt(slots_[i].position), name)) return;
        slots_[i] = {tagOf(h), static_cast<uint32_t>(h), position};
        ++count_;
    }
    void clear() {
        slots_.clear();
        count_ = 0;
    }
    // Room for n names without growing.
    void reserve(size_t n) {
        size_t size = 8;
        while (size < n * 2) size *= 2;
        if (size > slots_.size()) resize(size);
    }
    size_t size() const { return count_; }

private:
    static constexpr uint32_t kEmpty = UINT32_MAX;
    // A name's slot is found by the low bits of its hash; the high half tells most other names apart
    // without comparing them, and the low half finds the slot again when the table grows.
    struct Slot {
        uint32_t tag = 0;
        uint32_t low = 0;
        uint32_t position = kEmpty;
    };
    static uint32_t tagOf(uint64_t h) { return static_cast<uint32_t>(h >> 32); }
    void resize(size_t size) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        const size_t mask = size - 1;
        for (const Slot& slot : old) {
            if (slot.position == kEmpty) continue;
            size_t i = slot.low & mask;
            while (slots_[i].position != kEmpty) i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;  // a power of two of them, at most half in use
    size_t count_ = 0;
};

// A section header with the lines under it up to the next header; the lines before the first
// header form a block without one. A block is a range of the file's lines. The keys of a block with
// more than kIndexedKeys are found by their index, those of a smaller block by looking along its lines
// (no index to build for most sections). Key positions count from the block's first line under the
// header, so that lines added to or taken from other blocks move none of them.
constexpr uint32_t kIndexedKeys = 8;

struct Block {
    bool hasHeader = false;
    bool indexed = false;       // `keys` holds the keys
    uint32_t begin = 0;         // the header's line, or the first line of the block without one
    uint32_t end = 0;           // after the block's last line
    NameIndex keys;             // key name -> line under the header, when indexed
    uint32_t keyCount = 0;      // key lines under the header
    uint32_t afterLastKey = 0;  // where a new key goes (from the first line under the header)

    uint32_t body() const { return begin + (hasHeader ? 1 : 0); }
};

}  // namespace

struct IniFile::Impl {
    std::string path;
    // The file's bytes as read (the first readSize bytes), then the text of every line written since.
    std::string store;
    size_t readSize = 0;
    size_t unused = 0;  // bytes after readSize that no line holds any more (lines rewritten or removed)
    std::vector<Line> lines;
    // The block before the first header, then one per section, in the order of the lines.
    std::vector<Block> blocks;
    NameIndex sections;  // section name -> block
    bool readable = true;
    bool existed = false;  // the file was there and read whole

    // The block the last section lookup found, and the key line (from the block's first line under
    // the header) the last key lookup found in it: readers and writers mostly ask for one section
    // several times in a row, and for one key more than once (whether it is there, then its value).
    // Any change of the lines forgets them. (An IniFile is used by one thread at a time.)
    mutable uint32_t lastBlock = UINT32_MAX;
    mutable uint32_t lastKeyBlock = UINT32_MAX;
    mutable uint32_t lastKey = 0;

    Impl() { blocks.emplace_back(); }

    std::string_view text(const Line& line) const { return {store.data() + line.start, line.length}; }
    std::string_view name(const Line& line) const {
        return {store.data() + line.start + line.nameStart, line.nameLength};
    }
    std::string_view value(const Line& line) const {
        return {store.data() + line.start + line.valueStart, line.length - line.valueStart};
    }
    std::string_view headerName(const Block& block) const { return name(lines[block.begin]); }

    // Takes the bytes of a file and splits them into lines, then the lines into blocks. Lines and
    // blocks are counted first, so that each list takes one allocation of its size.
    void parse(std::string fileBytes) {
        store = std::move(fileBytes);
        readSize = store.size();
        lines.reserve(countOf(store, '\n') + 1);
        bool anyText = false;
        uint32_t headers = 0;
        // Each line without its line end (LF, or CR LF).
        for (size_t at = 0; at < store.size();) {
            const size_t nl = store.find('\n', at);
            size_t end = nl == std::string::npos ? store.size() : nl;
            const size_t next = nl == std::string::npos ? end : nl + 1;
            if (end > at && store[end - 1] == '\r') --end;
            const std::string_view text(store.data() + at, end - at);
            const Line& line = lines.emplace_back(parseLine(text, at));
            at = next;
            if (line.kind == Line::Section) ++headers;
            if (!anyText) {
                const std::string_view t = trimmedSpaceTab(text);
                anyText = line.kind != Line::Other || (!t.empty() && t.front() != ';');
            }
        }
        blocks.reserve(headers + 1);
        for (uint32_t i = 0; i < lines.size(); ++i) {
            if (lines[i].kind != Line::Section) continue;
            blocks.back().end = i;
            Block& block = blocks.emplace_back();
            block.hasHeader = true;
            block.begin = i;
        }
        blocks.back().end = static_cast<uint32_t>(lines.size());
        for (Block& block : blocks) reindex(block);
        reindexSections();
        // Text of sections and keys holds no NUL byte, and any text in it comes with a section.
        if (store.find('\0') != std::string::npos) readable = false;
        if (anyText && blocks.size() == 1) readable = false;
    }

    std::optional<uint32_t> findBlock(std::string_view section) const {
        if (lastBlock < blocks.size() && sameName(headerName(blocks[lastBlock]), section)) return lastBlock;
        const auto b = sections.find(section, [this](uint32_t i) { return headerName(blocks[i]); });
        if (b) lastBlock = *b;
        return b;
    }
    void reindexSections() {
        forget();
        sections.clear();
        sections.reserve(blocks.size());
        const auto nameAt = [this](uint32_t b) { return headerName(blocks[b]); };
        for (uint32_t b = 0; b < blocks.size(); ++b)
            if (blocks[b].hasHeader) sections.add(headerName(blocks[b]), b, nameAt);
    }
    void forget() const {
        lastBlock = UINT32_MAX;
        lastKeyBlock = UINT32_MAX;
    }

    // The first key line of that name (without case) in the block, from its first line under the header.
    std::optional<uint32_t> findKey(uint32_t b, std::string_view key) const {
        const Block& block = blocks[b];
        const Line* body = lines.data() + block.body();
        if (lastKeyBlock == b && sameName(name(body[lastKey]), key)) return lastKey;
        std::optional<uint32_t> found;
        if (block.indexed) {
            found = block.keys.find(key, [this, body](uint32_t i) { return name(body[i]); });
        } else {
            for (uint32_t i = 0; i < block.afterLastKey; ++i) {
                if (body[i].kind == Line::Key && sameName(name(body[i]), key)) {
                    found = i;
                    break;
                }
            }
        }
        if (found) {
            lastKeyBlock = b;
            lastKey = *found;
        }
        return found;
    }
    const Line* findKey(std::string_view section, std::string_view key) const {
        const auto b = findBlock(section);
        if (!b) return nullptr;
        const auto i = findKey(*b, key);
        return i ? &lines[blocks[*b].body() + *i] : nullptr;
    }
    Line* findKey(std::string_view section, std::string_view key) {
        return const_cast<Line*>(std::as_const(*this).findKey(section, key));
    }

    void reindex(Block& block) {
        block.keys.clear();
        block.keyCount = 0;
        block.afterLastKey = 0;
        const Line* body = lines.data() + block.body();
        const uint32_t size = block.end - block.body();
        for (uint32_t i = 0; i < size; ++i) {
            if (body[i].kind != Line::Key) continue;
            ++block.keyCount;
            block.afterLastKey = i + 1;
        }
        block.indexed = block.keyCount > kIndexedKeys;
        if (!block.indexed) return;
        block.keys.reserve(block.keyCount);
        const auto nameAt = [this, body](uint32_t i) { return name(body[i]); };
        for (uint32_t i = 0; i < block.afterLastKey; ++i)
            if (body[i].kind == Line::Key) block.keys.add(name(body[i]), i, nameAt);
    }

    // Appends the pieces (none of them text of the store) to the store as one line's text; returns
    // where it starts. Drops the text no line holds any more first, when that is much.
    size_t storeText(std::initializer_list<std::string_view> pieces) {
        if (unused > 4096 && unused > (store.size() - readSize) / 2) compact();
        const size_t start = store.size();
        for (const std::string_view p : pieces) store.append(p);
        return start;
    }
    // The text of a line is no longer used.
    void release(const Line& line) {
        if (line.start >= readSize) unused += line.length;
    }
    // Drops the text no line holds any more from the store.
    void compact() {
        std::string kept;
        kept.reserve(store.size() - unused);
        kept.append(store, 0, readSize);
        for (Line& line : lines) {
            if (line.start < readSize) continue;
            const size_t start = kept.size();
            kept.append(store, line.start, line.length);
            line.start = start;
        }
        store = std::move(kept);
        unused = 0;
    }

    // Makes the line a key line of that name and value (inside the quote given, which may be none).
    void setKey(Line& line, std::string_view keyName, std::string_view quote, std::string_view value) {
        line.start = storeText({keyName, "=", quote, value, quote});
        line.length = static_cast<uint32_t>(keyName.size() + 1 + 2 * quote.size() + value.size());
        line.kind = Line::Key;
        line.nameStart = 0;
        line.nameLength = static_cast<uint32_t>(keyName.size());
        line.valueStart = line.nameLength + 1;
    }
    // Gives a key line of the file a new value (inside the quote given); its name stays as the file spells it.
    void setValue(Line& line, std::string_view quote, std::string_view value) {
        if (unused > 4096 && unused > (store.size() - readSize) / 2) compact();  // moves the line's text
        release(line);
        const size_t nameAt = line.start + line.nameStart;
        const uint32_t nameLength = line.nameLength;
        const size_t start = store.size();
        store.reserve(start + nameLength + 1 + 2 * quote.size() + value.size());  // the name is copied from the store
        store.append(store, nameAt, nameLength).append(1, '=').append(quote).append(value).append(quote);
        line.start = start;
        line.length = static_cast<uint32_t>(store.size() - start);
        line.nameStart = 0;
        line.valueStart = nameLength + 1;
    }

    // Puts the line into the file at that position; the blocks after it move on by one line.
    void insertLine(uint32_t at, const Line& line, uint32_t inBlock) {
        lines.insert(lines.begin() + at, line);
        blocks[inBlock].end += 1;
        for (uint32_t b = inBlock + 1; b < blocks.size(); ++b) {
            blocks[b].begin += 1;
            blocks[b].end += 1;
        }
    }

    // A new key line after the last key of the block (after the header when it has none): no key moves.
    void addKey(uint32_t b, const Line& line) {
        Block& block = blocks[b];
        const uint32_t at = block.afterLastKey;
        if (block.indexed) {
            const Line* body = lines.data() + block.body();
            block.keys.add(name(line), at, [this, body](uint32_t i) { return name(body[i]); });
        }
        insertLine(block.body() + at, line, b);
        block.afterLastKey = at + 1;
        if (++block.keyCount > kIndexedKeys && !block.indexed) reindex(block);
    }
};

IniFile::IniFile(std::string path) : d(std::make_unique<Impl>()) {
    d->path = std::move(path);
    // Plain system calls: settings files are read often and are small. A missing file is an empty one;
    // one that is there but cannot be read whole (a folder, no permission, a read error) is unreadable.
    const int fd = ::open(d->path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) d->readable = false;
        return;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        d->readable = false;
        return;
    }
    std::string bytes;
    if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) d->readable = false;  // what was read still counts, as far as it goes
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    d->parse(std::move(bytes));
    d->existed = d->readable;
}

IniFile::IniFile() : d(std::make_unique<Impl>()) {}

IniFile IniFile::fromText(std::string_view bytes) {
    IniFile ini;
    ini.d->parse(std::string(bytes));
    return ini;
}

IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

bool IniFile::readable() const { return d->readable; }

IniFile::~IniFile() = default;

const std::string& IniFile::path() const { return d->path; }

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view def) const {
    const Line* line = d->findKey(section, key);
    if (!line) return std::string(def);
    return std::string(readValue(d->value(*line)));
}

int64_t IniFile::readInteger(std::string_view section, std::string_view key, int64_t def) const {
    const Line* line = d->findKey(section, key);
    if (!line) return def;
    const std::string_view v = readValue(d->value(*line));
    auto n = parseInt(v);
    if (!n) {
        // "0x" hex, as the Windows conversion also takes it.
        // Blanks and control characters around the number are ignored, as the number parser does.
        std::string_view s = trimmedView(v);
        bool negative = false;
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
            negative = s.front() == '-';
            s.remove_prefix(1);
        }
        if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
            std::string alt = negative ? "-$" : "$";
            alt.append(s.substr(2));
            n = parseInt(alt);
        }
    }
    // A number that does not fit the 32 bits of an INI integer is not taken (never wrapped).
    if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) return def;
    return *n;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(std::string_view section, std::string_view key, double def) const {
    const Line* line = d->findKey(section, key);
    if (!line) return def;
    return parseFloatDef(readValue(d->value(*line)), def);
}

std::string iniValueText(std::string value) {
    if (needsQuotes(value)) return '"' + value + '"';
    return value;
}

std::string iniExactValueText(std::string value) {
    // The reader trims blanks and then takes off one pair of matching quotes.
    if (!value.empty() && (isIniBlank(value.front()) || isIniBlank(value.back()))) return '"' + value + '"';
    return iniValueText(std::move(value));
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    // Stored as iniValueText gives it: inside one more pair of quotes when it begins and ends with the same one.
    const std::string_view quote = needsQuotes(value) ? "\"" : "";
    if (Line* found = d->findKey(section, key)) {
        d->setValue(*found, quote, value);
        return;
    }
    Line line;
    d->setKey(line, trimmedSpaceTab(key), quote, value);
    auto b = d->findBlock(section);
    if (!b) {
        const std::string_view name = trimmedSpaceTab(section);
        Line header;
        header.kind = Line::Section;
        header.start = d->storeText({"[", name, "]"});
        header.length = static_cast<uint32_t>(name.size() + 2);
        header.nameStart = 1;
        header.nameLength = static_cast<uint32_t>(name.size());
        const auto at = static_cast<uint32_t>(d->lines.size());
        d->lines.push_back(header);
        Block& block = d->blocks.emplace_back();
        block.hasHeader = true;
        block.begin = at;
        block.end = at + 1;
        b = static_cast<uint32_t>(d->blocks.size() - 1);
        d->sections.add(name, *b, [this](uint32_t i) { return d->headerName(d->blocks[i]); });
    }
    // After the last key of the section (after the header when it has none): no key moves.
    d->addKey(*b, line);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int64_t value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::writeFloat(std::string_view section, std::string_view key, double value) {
    writeString(section, key, formatGeneral(value));
}

bool IniFile::sectionExists(std::string_view section) const { return d->findBlock(section).has_value(); }

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
    return d->findKey(section, key) != nullptr;
}

std::vector<std::string> IniFile::sections() const {
    // Each name once, in its first spelling: the blocks the index finds, in file order.
    std::vector<std::string> out;
    out.reserve(d->sections.size());
    for (uint32_t b = 0; b < d->blocks.size(); ++b) {
        const Block& block = d->blocks[b];
        if (block.hasHeader && d->findBlock(d->headerName(block)) == b) out.emplace_back(d->headerName(block));
    }
    return out;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> out;
    const auto b = d->findBlock(section);
    if (!b) return out;
    const Block& block = d->blocks[*b];
    out.reserve(block.keyCount);
    const Line* body = d->lines.data() + block.body();
    for (uint32_t i = 0; i < block.afterLastKey; ++i) {
        const Line& line = body[i];
        if (line.kind == Line::Key && d->findKey(*b, d->name(line)) == i) out.emplace_back(d->name(line));
    }
    return out;
}

void IniFile::eraseSection(std::string_view section) {
    // Every occurrence of the section goes, with the lines under it; the blocks after one move up.
    uint32_t to = 0;
    uint32_t keptBlocks = 0;
    for (Block& block : d->blocks) {
        if (block.hasHeader && sameName(d->headerName(block), section)) {
            for (uint32_t i = block.begin; i < block.end; ++i) d->release(d->lines[i]);
            continue;
        }
        const uint32_t size = block.end - block.begin;
        if (to != block.begin)
            std::copy(d->lines.begin() + block.begin, d->lines.begin() + block.end, d->lines.begin() + to);
        block.begin = to;
        block.end = to + size;
        to += size;
        if (&d->blocks[keptBlocks] != &block) d->blocks[keptBlocks] = std::move(block);
        ++keptBlocks;
    }
    d->lines.resize(to);
    d->blocks.resize(keptBlocks);
    d->reindexSections();
}

void IniFile::deleteKey(std::string_view section, std::string_view key) {
    const auto b = d->findBlock(section);
    if (!b) return;
    const auto i = d->findKey(*b, key);
    if (!i) return;
    Block& block = d->blocks[*b];
    const uint32_t at = block.body() + *i;
    d->release(d->lines[at]);
    d->lines.erase(d->lines.begin() + at);
    block.end -= 1;
    for (uint32_t later = *b + 1; later < d->blocks.size(); ++later) {
        d->blocks[later].begin -= 1;
        d->blocks[later].end -= 1;
    }
    d->forget();
    d->reindex(block);
}

std::string IniFile::text() const {
    size_t size = 0;
    for (const Line& line : d->lines) size += line.length + 2;
    std::string out;
    out.reserve(size);
    for (const Line& line : d->lines) out.append(d->text(line)).append("\r\n");
    return out;
}

bool IniFile::save(QString* error) const {
    if (d->path.empty()) {
        if (error) *error = QStringLiteral("the settings have no file to go to");
        return false;
    }
    return writeFileAtomically(QFile::decodeName(QByteArray::fromStdString(d->path)), QByteArray::fromStdString(text()),
                               error);
}

bool IniFile::saveIfChanged(QString* error) const {
    if (d->existed && !d->path.empty() && text() == std::string_view(d->store).substr(0, d->readSize)) return true;
    return save(error);
}

}  // namespace platform
