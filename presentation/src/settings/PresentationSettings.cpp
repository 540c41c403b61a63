/*
 * Converts presentation settings to and from the fixed-size binary record of Plotra.cfg. eachField
 * lists every field with its offset once, and runs with either RecordWriter or RecordReader, so
 * writing and reading use the same layout. Short strings are stored as a length byte followed by
 * the text in a fixed slot, and doubles as little-endian IEEE bits on any host. Reading applies
 * channel defaults first, so a missing or refused file still leaves usable names, symbols, units
 * and decimals. Empty texts are filled again after a successful read.
 */
#include "presentation/settings/PresentationSettings.h"

#include "presentation/files/TextLines.h"

#include <platform/AtomicFile.h>
#include <platform/Cp1250.h>

#include <QFile>
#include <bit>
#include <cstring>
#include <string_view>

namespace presentation {

namespace {

// Truncates by bytes, not characters.
std::string clampText(const std::string& t, std::size_t width) { return t.size() > width ? t.substr(0, width) : t; }

// Writing: every field at its offset.
class RecordWriter {
public:
    explicit RecordWriter(std::string& bytes) : b_(bytes) {}
    // The slot is width + 1 bytes. Text longer than width is cut, and bytes after the text keep
    // what the buffer held, which is zeros in cfgFileBytes.
    void shortString(std::size_t at, std::string_view text, std::size_t width) {
        text = text.substr(0, width);
        b_[at] = static_cast<char>(text.size());
        std::memcpy(&b_[at + 1], text.data(), text.size());
    }
    void dbl(std::size_t at, double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&b_[at], &bits, sizeof bits);  // the bytes in file order already
        } else {
            // The byte order is chosen in the code, so a big-endian host still writes the low byte
            // first.
            for (int i = 0; i < 8; ++i)
                b_[at + static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
        }
    }
    void byte(std::size_t at, uint8_t v) { b_[at] = static_cast<char>(v); }

private:
    std::string& b_;
};

// Reading: a field is taken only when the bytes hold all of it.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : b_(bytes) {}
    bool has(std::size_t at, std::size_t size) const { return at + size <= b_.size(); }
    // The whole slot must be present, even when the stored text is shorter. Otherwise out is left
    // unchanged. A length byte above width is capped at width.
    void shortString(std::size_t at, std::string& out, std::size_t width) const {
        if (!has(at, width + 1)) return;
        const std::size_t len = std::min<std::size_t>(static_cast<uint8_t>(b_[at]), width);
        out.assign(b_.substr(at + 1, len));
    }
    void dbl(std::size_t at, double& out) const {
        if (!has(at, 8)) return;
        uint64_t bits = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&bits, b_.data() + at, sizeof bits);  // the file's bytes are little-endian
        } else {
            // Walking from the last byte down puts byte at+7 in the top bits, which undoes the
            // writer's order.
            for (int i = 7; i >= 0; --i)
                bits = (bits << 8) | static_cast<uint8_t>(b_[at + static_cast<std::size_t>(i)]);
        }
        std::memcpy(&out, &bits, sizeof out);
    }
    void byte(std::size_t at, uint8_t& out) const {
        if (has(at, 1)) out = static_cast<uint8_t>(b_[at]);
    }

private:
    std::string_view b_;
};

// Walks every field of the record in file order with the reader or the writer.
template <typename Io, typename Settings>
void eachField(Io& io, Settings& s) {
    using namespace cfg;
    io.dbl(kPageWindowStartOffset, s.PageWindowStart);
    io.dbl(kPageWindowEndOffset, s.PageWindowEnd);
    // Each graph's flag row starts 101 bytes after the previous one and includes channel index 0.
    for (int g = 1; g <= kGraphCount; ++g)
        for (int c = 0; c <= kChannelCount; ++c)
            io.byte(kGraphFlagsOffset + static_cast<std::size_t>((g - 1) * 101 + c),
                    s.GraphChannelFlags[static_cast<std::size_t>(g)][static_cast<std::size_t>(c)]);
    // Channel arrays are indexed from 1. Name slots are 41 bytes each, and symbol, unit and
    // axis-step slots are 11 bytes each.
    for (std::size_t c = 1; c <= kChannelCount; ++c)
        io.shortString(kNamesOffset + (c - 1) * 41, s.Names[c], kNameWidth);
    for (std::size_t c = 1; c <= kChannelCount; ++c)
        io.shortString(kSymbolsOffset + (c - 1) * 11, s.Symbols[c], kSymbolWidth);
    for (std::size_t c = 1; c <= kChannelCount; ++c)
        io.shortString(kUnitsOffset + (c - 1) * 11, s.Units[c], kSymbolWidth);
    for (std::size_t c = 1; c <= kChannelCount; ++c) io.byte(kDecimalsOffset + (c - 1), s.Decimals[c]);
    for (std::size_t c = 1; c <= kChannelCount; ++c) io.dbl(kUnitFactorsOffset + (c - 1) * 8, s.UnitFactors[c]);
    for (std::size_t c = 1; c <= kChannelCount; ++c) io.dbl(kMaximaOffset + (c - 1) * 8, s.Maxima[c]);
    for (std::size_t c = 1; c <= kChannelCount; ++c) io.dbl(kMinimaOffset + (c - 1) * 8, s.Minima[c]);
    for (std::size_t c = 1; c <= kChannelCount; ++c) io.dbl(kNormShiftsOffset + (c - 1) * 8, s.NormShifts[c]);
    // Export flags, unlike the other per-channel fields, also store index 0.
    for (std::size_t c = 0; c <= kChannelCount; ++c) io.byte(kExportFlagsOffset + c, s.ExportFlags[c]);
    for (std::size_t c = 1; c <= kChannelCount; ++c)
        io.shortString(kAxisStepsOffset + (c - 1) * 11, s.AxisSteps[c], kSymbolWidth);
}

}  // namespace

std::string cfgPath(const std::string& folder) { return folder + "Plotra.cfg"; }

PresentationSettings::PresentationSettings() {
    UnitFactors.fill(1.0);
    // Export flags 1 to 99 start on. Index 0 and any index above 99 keep their initial value.
    for (int c = 1; c <= 99; ++c) ExportFlags[static_cast<std::size_t>(c)] = 1;
}

void PresentationSettings::setDefinition(int c, const std::string& name, const std::string& symbol,
                                         const std::string& unit, int decimals, int aux) {
    // Channel numbers outside 1..kChannelCount are ignored.
    if (c < 1 || c > kChannelCount) return;
    const auto i = static_cast<std::size_t>(c);
    Names[i] = clampText(name, kNameWidth);
    Symbols[i] = clampText(symbol, kSymbolWidth);
    Units[i] = clampText(unit, kSymbolWidth);
    // Decimals and aux are cut to one byte, so 300 is stored as 44.
    Decimals[i] = static_cast<uint8_t>(decimals);
    AuxBytes[i] = static_cast<uint8_t>(aux);
}

void PresentationSettings::applyChannelDefaults(const PresentationTexts& texts, bool decimals) {
    for (std::size_t c = 1; c <= kDefaultChannels; ++c) {
        const ChannelDefault& d = kChannelDefaults[c - 1];
        if (Names[c].empty()) Names[c] = clampText(texts.ChannelNames[c - 1], kNameWidth);
        if (Symbols[c].empty()) Symbols[c] = std::string(d.Symbol);
        if (Units[c].empty()) Units[c] = std::string(d.Unit);
        // Texts are only filled where empty, while decimals are overwritten whenever asked.
        if (decimals) Decimals[c] = static_cast<uint8_t>(d.Decimals);
    }
}

std::string cfgFileBytes(const PresentationSettings& s) {
    std::string bytes(cfg::kFileSize, '\0');
    RecordWriter w(bytes);
    // The record starts with the magic as a 16-character short string. All unlisted bytes stay
    // zero.
    w.shortString(cfg::kMagicOffset, cfg::kMagic, 16);
    eachField(w, s);
    return bytes;
}

bool readCfgBytes(PresentationSettings& s, std::string_view bytes, const PresentationTexts& texts) {
    // Defaults go in first, so s already holds them when this returns false.
    s.applyChannelDefaults(texts, true);
    RecordReader r(bytes);
    std::string magic;
    r.shortString(cfg::kMagicOffset, magic, 16);
    // The magic is checked before the size. A too-short file is refused only after its magic has
    // matched, which lets ReadCfgFile tell the two cases apart.
    if (magic != cfg::kMagic || bytes.size() < cfg::kFileSize) return false;
    eachField(r, s);
    // Decimals read from the file are kept, and only texts the file left empty get their defaults.
    s.applyChannelDefaults(texts, false);
    return true;
}

bool ReadCfgFile(PresentationSettings& s, const std::string& folder, const PresentationTexts& texts, QString* why) {
    s.applyChannelDefaults(texts, true);
    QFile f(qpath(cfgPath(folder)));
    // A missing file is not an error: the defaults just applied stand.
    if (!f.exists()) return true;
    QByteArray bytes;
    bool readWhole = f.open(QIODevice::ReadOnly);
    if (readWhole) {
        // At most one record's worth of bytes is read, so extra bytes at the end are ignored.
        bytes = f.read(static_cast<qint64>(cfg::kFileSize));
        readWhole = f.error() == QFileDevice::NoError;
    }
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (readWhole && readCfgBytes(s, view, texts)) return true;
    if (why) {
        std::string magic;
        RecordReader(view).shortString(cfg::kMagicOffset, magic, 16);
        // The reason is chosen in order: a read error, then a wrong magic reported as a version
        // error, then a file that ends before the full record.
        if (!readWhole)
            *why = f.errorString();
        else if (magic != cfg::kMagic)
            *why = platform::fromCp1250(texts.CfgVersionError);
        else
            *why = QStringLiteral("it ends after %1 of its %2 bytes").arg(bytes.size()).arg(cfg::kFileSize);
    }
    return false;
}

bool WriteCfgFile(const PresentationSettings& s, const std::string& programDir, QString* error) {
    // The record is always written into the program folder given here.
    const std::string bytes = cfgFileBytes(s);
    return platform::writeFileAtomically(qpath(cfgPath(programDir)),
                                         QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), error);
}

}  // namespace presentation
