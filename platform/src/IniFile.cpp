#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/Numbers.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <limits>
#include <optional>

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

char foldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    }
    return true;
}

// One line of the file as read (without its line end), with what it means.
struct Line {
    enum Kind { Other, Section, Key };
    Kind kind = Other;
    std::string text;  // the whole line as it is written back
    std::string name;  // section or key name, trimmed
    std::string value; // key value as written (untrimmed)
};

Line parseLine(std::string text) {
    Line line;
    line.text = std::move(text);
    std::string_view s = line.text;
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    if (i == s.size() || s[i] == ';') return line;
    if (s[i] == '[') {
        const size_t close = s.find(']', i + 1);
        line.kind = Line::Section;
        line.name = trim(s.substr(i + 1, close == std::string_view::npos ? std::string_view::npos
                                                                            : close - i - 1));
        return line;
    }
    const size_t eq = s.find('=');
    if (eq == std::string_view::npos) return line;
    std::string name = trim(s.substr(0, eq));
    if (name.empty()) return line;
    line.kind = Line::Key;
    line.name = std::move(name);
    line.value = std::string(s.substr(eq + 1));
    return line;
}

// A value as read: blanks trimmed, then one pair of matching surrounding quotes removed.
std::string readValue(const std::string& raw) {
    std::string v = trim(raw);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

struct IniFile::Impl {
    std::string path;
    std::vector<Line> lines;
    bool readable = true;

    // Index of the first header of `section`, or nullopt.
    std::optional<size_t> findSection(const std::string& section) const {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].kind == Line::Section && sameName(lines[i].name, section)) return i;
        }
        return std::nullopt;
    }
    // One past the last line of the section that starts at `header`.
    size_t sectionEnd(size_t header) const {
        size_t i = header + 1;
        while (i < lines.size() && lines[i].kind != Line::Section) ++i;
        return i;
    }
    std::optional<size_t> findKey(const std::string& section, const std::string& key) const {
        const auto header = findSection(section);
        if (!header) return std::nullopt;
        const size_t end = sectionEnd(*header);
        for (size_t i = *header + 1; i < end; ++i) {
            if (lines[i].kind == Line::Key && sameName(lines[i].name, key)) return i;
        }
        return std::nullopt;
    }
};

IniFile::IniFile(std::string path) : d(std::make_unique<Impl>()) {
    d->path = std::move(path);
    QFile file(QFile::decodeName(QByteArray::fromStdString(d->path)));
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) {
        d->readable = false;
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) d->readable = false;
    std::string_view rest(bytes.constData(), static_cast<size_t>(bytes.size()));
    while (!rest.empty()) {
        const size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        d->lines.push_back(parseLine(std::string(line)));
    }
    // Text of sections and keys holds no NUL byte, and any text in it comes with a section.
    if (bytes.contains('\0')) d->readable = false;
    bool anySection = false;
    bool anyText = false;
    for (const Line& line : d->lines) {
        anySection = anySection || line.kind == Line::Section;
        const std::string text = trim(line.text);
        anyText = anyText || line.kind != Line::Other || (!text.empty() && text.front() != ';');
    }
    if (anyText && !anySection) d->readable = false;
}

bool IniFile::readable() const { return d->readable; }

IniFile::~IniFile() = default;

const std::string& IniFile::path() const { return d->path; }

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& def) const {
    const auto i = d->findKey(section, key);
    if (!i) return def;
    return readValue(d->lines[*i].value);
}

int64_t IniFile::readInteger(const std::string& section, const std::string& key, int64_t def) const {
    const auto i = d->findKey(section, key);
    if (!i) return def;
    const std::string v = readValue(d->lines[*i].value);
    auto n = parseInt(v);
    if (!n) {
        // "0x" hex, as the Windows conversion also takes it.
        // Blanks and control characters around the number are ignored, as the number parser does.
        std::string_view s = v;
        while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
        while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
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
    const auto i = d->findKey(section, key);
    if (!i) return def;
    return parseFloatDef(readValue(d->lines[*i].value), def);
}

void IniFile::writeString(const std::string& section, const std::string& key, const std::string& value) {
    if (auto i = d->findKey(section, key)) {
        Line& line = d->lines[*i];
        line.value = value;
        line.text = line.name + "=" + value;
        return;
    }
    Line line;
    line.kind = Line::Key;
    line.name = trim(key);
    line.value = value;
    line.text = line.name + "=" + value;
    if (auto header = d->findSection(section)) {
        // After the last key of the section (after the header when it has none).
        size_t at = *header + 1;
        const size_t end = d->sectionEnd(*header);
        for (size_t i = *header + 1; i < end; ++i) {
            if (d->lines[i].kind == Line::Key) at = i + 1;
        }
        d->lines.insert(d->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
        return;
    }
    Line head;
    head.kind = Line::Section;
    head.name = trim(section);
    head.text = "[" + head.name + "]";
    d->lines.push_back(std::move(head));
    d->lines.push_back(std::move(line));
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

bool IniFile::sectionExists(const std::string& section) const {
    return d->findSection(section).has_value();
}

bool IniFile::valueExists(const std::string& section, const std::string& key) const {
    return d->findKey(section, key).has_value();
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> out;
    for (const Line& line : d->lines) {
        if (line.kind != Line::Section) continue;
        bool seen = false;
        for (const std::string& s : out) {
            if (sameName(s, line.name)) { seen = true; break; }
        }
        if (!seen) out.push_back(line.name);
    }
    return out;
}

std::vector<std::string> IniFile::keys(const std::string& section) const {
    std::vector<std::string> out;
    const auto header = d->findSection(section);
    if (!header) return out;
    const size_t end = d->sectionEnd(*header);
    for (size_t i = *header + 1; i < end; ++i) {
        const Line& line = d->lines[i];
        if (line.kind != Line::Key) continue;
        bool seen = false;
        for (const std::string& k : out) {
            if (sameName(k, line.name)) { seen = true; break; }
        }
        if (!seen) out.push_back(line.name);
    }
    return out;
}

void IniFile::eraseSection(const std::string& section) {
    // Every occurrence of the section goes, with the lines under it.
    while (auto header = d->findSection(section)) {
        const size_t end = d->sectionEnd(*header);
        d->lines.erase(d->lines.begin() + static_cast<std::ptrdiff_t>(*header),
                       d->lines.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

void IniFile::deleteKey(const std::string& section, const std::string& key) {
    if (auto i = d->findKey(section, key)) d->lines.erase(d->lines.begin() + static_cast<std::ptrdiff_t>(*i));
}

bool IniFile::save() const {
    QByteArray bytes;
    for (const Line& line : d->lines) {
        bytes.append(line.text.data(), static_cast<qsizetype>(line.text.size()));
        bytes.append("\r\n", 2);
    }
    return writeFileAtomically(QFile::decodeName(QByteArray::fromStdString(d->path)), bytes, nullptr);
}

}  // namespace platform
