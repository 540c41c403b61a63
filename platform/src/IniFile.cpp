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

// Every byte with the ASCII lower-case letters made upper-case. A table, because names are folded
// for every lookup (hashing and comparing).
constexpr std::array<unsigned char, 256> kFolded = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return t;
}();

unsigned char foldAscii(char c) { return kFolded[static_cast<unsigned char>(c)]; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a == b) return true;  // the usual case: a name asked for as the file spells it
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    }
    return true;
}

// FNV-1a of the name with ASCII letters folded, so that names equal without case hash alike.
uint64_t nameHash(std::string_view name) {
    uint64_t h = 14695981039346656037ull;
    for (const char c : name) {
        h ^= foldAscii(c);
        h *= 1099511628211ull;
    }
    return h;
}

// One line of the file (without its line end), with what it means. A line as read is a view into
// the file's bytes, which the IniFile keeps; a line written since holds its own text (a short one
// within the line itself), so that it stays valid when the line moves. Name and value are spans of the
// text, so reading a file allocates little more than the file itself.
struct Line {
    std::string_view view;                   // the text as read, when the line has no text of its own
    std::string own;                         // the text of a line written since (never empty)
    uint32_t nameStart = 0, nameLength = 0;  // section or key name, trimmed
    uint32_t valueStart = 0;                 // key value as written (untrimmed): the rest of the text
    enum Kind : uint8_t { Other, Section, Key };
    Kind kind = Other;

    std::string_view text() const { return own.empty() ? view : std::string_view(own); }
    std::string_view name() const { return text().substr(nameStart, nameLength); }
    std::string_view value() const { return text().substr(valueStart); }

    void setOwn(std::string t) {
        own = std::move(t);
        view = {};
    }
    void setKey(std::string_view keyName, std::string_view keyValue) {
        std::string t;
        t.reserve(keyName.size() + 1 + keyValue.size());
        t.append(keyName).append(1, '=').append(keyValue);
        setOwn(std::move(t));
        kind = Key;
        nameStart = 0;
        nameLength = static_cast<uint32_t>(keyName.size());
        valueStart = nameLength + 1;
    }
};

Line parseLine(std::string_view s) {
    Line line;
    line.view = s;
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

// The next line of the text, without its line end (LF, or CR LF), taken off the text.
std::string_view nextLine(std::string_view& rest) {
    const size_t nl = rest.find('\n');
    std::string_view text = rest.substr(0, nl);
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

// How many lines each block of the text has besides its header: the lines before the first section
// header, then those of each section. A header is a line whose first character after blanks is "[",
// as parseLine reads it.
std::vector<uint32_t> blockLineCounts(std::string_view rest) {
    std::vector<uint32_t> counts;
    counts.reserve(countOf(rest, '[') + 1);  // every header holds a "[": one allocation
    counts.push_back(0);
    while (!rest.empty()) {
        const std::string_view text = nextLine(rest);
        const size_t first = text.find_first_not_of(" \t");
        if (first != std::string_view::npos && text[first] == '[')
            counts.push_back(0);
        else
            ++counts.back();
    }
    return counts;
}

// A value as read: blanks trimmed, then one pair of matching surrounding quotes removed.
std::string_view readValue(std::string_view raw) {
    std::string_view v = trimmedSpaceTab(raw);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

// Names to positions, the first position of each name (without case) found by its hash: a sorted
// list of (hash, position) pairs, so that building it for a file costs one allocation.
class NameIndex {
public:
    template <typename NameAt>
    std::optional<uint32_t> find(std::string_view name, NameAt nameAt) const {
        const uint64_t h = nameHash(name);
        auto it = std::lower_bound(entries_.begin(), entries_.end(), std::pair<uint64_t, uint32_t>{h, 0});
        for (; it != entries_.end() && it->first == h; ++it)
            if (sameName(nameAt(it->second), name)) return it->second;
        return std::nullopt;
    }
    void add(std::string_view name, uint32_t position) {
        const std::pair<uint64_t, uint32_t> entry{nameHash(name), position};
        entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry), entry);
    }
    void clear() { entries_.clear(); }
    void reserve(size_t n) { entries_.reserve(n); }
    size_t size() const { return entries_.size(); }
    void sort() { std::sort(entries_.begin(), entries_.end()); }
    void append(std::string_view name, uint32_t position) { entries_.emplace_back(nameHash(name), position); }

private:
    std::vector<std::pair<uint64_t, uint32_t>> entries_;
};

// A section header with the lines under it up to the next header; the lines before the first
// header form a block without one. The keys of a block with more than kIndexedKeys are found by their
// index, those of a smaller block by looking along its lines (no index to build for most sections).
constexpr uint32_t kIndexedKeys = 8;

struct Block {
    bool hasHeader = false;
    bool indexed = false;       // `keys` holds the keys
    Line header;
    std::vector<Line> body;
    NameIndex keys;             // key name -> line of body, when indexed
    uint32_t keyCount = 0;      // key lines in body
    uint32_t afterLastKey = 0;  // where a new key goes

    // The first key line of that name (without case).
    std::optional<uint32_t> findKey(std::string_view name) const {
        if (indexed) return keys.find(name, [this](uint32_t i) { return body[i].name(); });
        for (uint32_t i = 0; i < afterLastKey; ++i)
            if (body[i].kind == Line::Key && sameName(body[i].name(), name)) return i;
        return std::nullopt;
    }
    void reindex() {
        keys.clear();
        keyCount = 0;
        afterLastKey = 0;
        for (uint32_t i = 0; i < body.size(); ++i) {
            if (body[i].kind != Line::Key) continue;
            ++keyCount;
            afterLastKey = i + 1;
        }
        indexed = keyCount > kIndexedKeys;
        if (!indexed) return;
        keys.reserve(keyCount);
        for (uint32_t i = 0; i < afterLastKey; ++i)
            if (body[i].kind == Line::Key) keys.append(body[i].name(), i);
        keys.sort();
    }
    // A new key line at afterLastKey (no key line moves).
    void addKey(Line line) {
        const uint32_t at = afterLastKey;
        if (indexed) keys.add(line.name(), at);
        // Sections are mostly written key after key: room for several at once.
        if (body.size() == body.capacity()) body.reserve(std::max<size_t>(8, body.size() * 2));
        body.insert(body.begin() + at, std::move(line));
        afterLastKey = at + 1;
        if (++keyCount > kIndexedKeys && !indexed) reindex();
    }
};

}  // namespace

struct IniFile::Impl {
    std::string path;
    std::string bytes;  // the file as read: the lines that were not written since point into it
    // The block before the first header, then one per section.
    std::vector<Block> blocks = std::vector<Block>(1);
    NameIndex sections;  // section name -> block
    bool readable = true;
    bool existed = false;  // the file was there and read whole

    std::string_view value(const Line& line) const { return line.value(); }

    // Takes the bytes of a file and splits them into blocks of lines. The lines of each block are
    // counted first, so that every block's lines take one allocation of their size.
    void parse(std::string fileBytes) {
        bytes = std::move(fileBytes);
        const std::vector<uint32_t> counts = blockLineCounts(bytes);
        blocks.reserve(counts.size());
        blocks.front().body.reserve(counts.front());
        bool anyText = false;
        std::string_view rest(bytes);
        while (!rest.empty()) {
            const std::string_view text = nextLine(rest);
            Line line = parseLine(text);
            if (!anyText) {
                const std::string_view t = trimmedSpaceTab(text);
                anyText = line.kind != Line::Other || (!t.empty() && t.front() != ';');
            }
            if (line.kind == Line::Section) {
                Block& block = blocks.emplace_back();
                block.hasHeader = true;
                block.header = std::move(line);
                if (blocks.size() <= counts.size()) block.body.reserve(counts[blocks.size() - 1]);
            } else {
                blocks.back().body.push_back(std::move(line));
            }
        }
        for (Block& block : blocks) block.reindex();
        reindexSections();
        // Text of sections and keys holds no NUL byte, and any text in it comes with a section.
        if (bytes.find('\0') != std::string::npos) readable = false;
        if (anyText && blocks.size() == 1) readable = false;
    }

    // The block the last section lookup found: readers and writers mostly ask for one section
    // several times in a row. (An IniFile is used by one thread at a time.)
    mutable uint32_t lastBlock = UINT32_MAX;

    std::optional<uint32_t> findBlock(std::string_view section) const {
        if (lastBlock < blocks.size() && sameName(blocks[lastBlock].header.name(), section)) return lastBlock;
        const auto b = sections.find(section, [this](uint32_t i) { return blocks[i].header.name(); });
        if (b) lastBlock = *b;
        return b;
    }
    void reindexSections() {
        lastBlock = UINT32_MAX;
        sections.clear();
        sections.reserve(blocks.size());
        for (uint32_t b = 0; b < blocks.size(); ++b)
            if (blocks[b].hasHeader) sections.append(blocks[b].header.name(), b);
        sections.sort();
    }
    Block* findSection(std::string_view section) {
        const auto b = findBlock(section);
        return b ? &blocks[*b] : nullptr;
    }
    const Block* findSection(std::string_view section) const {
        const auto b = findBlock(section);
        return b ? &blocks[*b] : nullptr;
    }
    const Line* findKey(std::string_view section, std::string_view key) const {
        const Block* block = findSection(section);
        if (!block) return nullptr;
        const auto i = block->findKey(key);
        return i ? &block->body[*i] : nullptr;
    }
    Line* findKey(std::string_view section, std::string_view key) {
        return const_cast<Line*>(std::as_const(*this).findKey(section, key));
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

std::string IniFile::readString(const std::string& section, const std::string& key, const std::string& def) const {
    const Line* line = d->findKey(section, key);
    if (!line) return def;
    return std::string(readValue(d->value(*line)));
}

int64_t IniFile::readInteger(const std::string& section, const std::string& key, int64_t def) const {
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

bool IniFile::readBool(const std::string& section, const std::string& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(const std::string& section, const std::string& key, double def) const {
    const Line* line = d->findKey(section, key);
    if (!line) return def;
    return parseFloatDef(readValue(d->value(*line)), def);
}

std::string iniValueText(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return '"' + value + '"';
    return value;
}

std::string iniExactValueText(std::string value) {
    // The reader trims blanks and then takes off one pair of matching quotes.
    if (!value.empty() && (isIniBlank(value.front()) || isIniBlank(value.back()))) return '"' + value + '"';
    return iniValueText(std::move(value));
}

void IniFile::writeString(const std::string& section, const std::string& key, const std::string& rawValue) {
    const std::string value = iniValueText(rawValue);
    if (Line* found = d->findKey(section, key)) {
        const std::string name(found->name());
        found->setKey(name, value);
        return;
    }
    Line line;
    line.setKey(trimmedSpaceTab(key), value);
    auto b = d->findBlock(section);
    if (!b) {
        Block block;
        block.hasHeader = true;
        const std::string name(trimmedSpaceTab(section));
        block.header.kind = Line::Section;
        block.header.setOwn("[" + name + "]");
        block.header.nameStart = 1;
        block.header.nameLength = static_cast<uint32_t>(name.size());
        d->blocks.push_back(std::move(block));
        b = static_cast<uint32_t>(d->blocks.size() - 1);
        d->sections.add(name, *b);
    }
    // After the last key of the section (after the header when it has none): no key moves.
    d->blocks[*b].addKey(std::move(line));
}

void IniFile::writeInteger(const std::string& section, const std::string& key, int64_t value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(const std::string& section, const std::string& key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::writeFloat(const std::string& section, const std::string& key, double value) {
    writeString(section, key, formatGeneral(value));
}

bool IniFile::sectionExists(const std::string& section) const { return d->findBlock(section).has_value(); }

bool IniFile::valueExists(const std::string& section, const std::string& key) const {
    return d->findKey(section, key) != nullptr;
}

std::vector<std::string> IniFile::sections() const {
    // Each name once, in its first spelling: the blocks the index finds, in file order.
    std::vector<std::string> out;
    out.reserve(d->sections.size());
    for (uint32_t b = 0; b < d->blocks.size(); ++b) {
        const Block& block = d->blocks[b];
        if (block.hasHeader && d->findBlock(block.header.name()) == b) out.emplace_back(block.header.name());
    }
    return out;
}

std::vector<std::string> IniFile::keys(const std::string& section) const {
    std::vector<std::string> out;
    const Block* block = d->findSection(section);
    if (!block) return out;
    out.reserve(block->keyCount);
    for (uint32_t i = 0; i < block->body.size(); ++i) {
        const Line& line = block->body[i];
        if (line.kind == Line::Key && block->findKey(line.name()) == i) out.emplace_back(line.name());
    }
    return out;
}

void IniFile::eraseSection(const std::string& section) {
    // Every occurrence of the section goes, with the lines under it.
    std::erase_if(d->blocks, [&](const Block& b) { return b.hasHeader && sameName(b.header.name(), section); });
    d->reindexSections();
}

void IniFile::deleteKey(const std::string& section, const std::string& key) {
    Block* block = d->findSection(section);
    if (!block) return;
    const auto i = block->findKey(key);
    if (!i) return;
    block->body.erase(block->body.begin() + *i);
    block->reindex();
}

std::string IniFile::text() const {
    size_t size = 0;
    for (const Block& block : d->blocks) {
        size += block.hasHeader ? block.header.text().size() + 2 : 0;
        for (const Line& line : block.body) size += line.text().size() + 2;
    }
    std::string out;
    out.reserve(size);
    auto append = [&out](const Line& line) { out.append(line.text()).append("\r\n"); };
    for (const Block& block : d->blocks) {
        if (block.hasHeader) append(block.header);
        for (const Line& line : block.body) append(line);
    }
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
    if (d->existed && !d->path.empty() && text() == d->bytes) return true;
    return save(error);
}

}  // namespace platform
