/*
 * Saves and loads page templates: a binary file holding the "CTE-001" magic in a 17-byte field,
 * the page window, every graph's channel flags, the page scale, the column layout flag, channel
 * minima and maxima, and the flag view mode. Loading checks size and magic first, reads into
 * copies, and validates ranges and finite values. Only then does it copy the template fields into
 * the caller's settings, so a refused file leaves them unchanged. Saving writes the whole file
 * atomically.
 */
#include "presentation/templates/PageTemplate.h"

#include "presentation/files/TextLines.h"

#include <drawing/DrawingError.h>
#include <drawing/RecordStream.h>
#include <platform/AtomicFile.h>
#include <platform/Cp1250.h>
#include <platform/Prompter.h>

#include <QBuffer>
#include <cmath>

namespace presentation {

namespace {

constexpr int kMagicWidth = 17;
constexpr std::string_view kMagic = "CTE-001";
constexpr uint8_t kLastFlagViewMode = 3;

}  // namespace

std::string templateBytes(const PresentationSettings& settings, const TemplateGlobals& globals) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    drawing::RecordWriter w(buffer);
    w.shortString(QString::fromLatin1(kMagic.data(), static_cast<qsizetype>(kMagic.size())), kMagicWidth);
    w.f64(settings.PageWindowStart);
    w.f64(settings.PageWindowEnd);
    for (int g = 1; g <= kGraphCount; ++g) {
        const auto& flags = settings.GraphChannelFlags[static_cast<std::size_t>(g)];
        // Each row is written at its full size, and the reader takes kChannelCount + 1 bytes per
        // graph, so the two sizes must stay equal.
        w.bytes(QByteArray(reinterpret_cast<const char*>(flags.data()), static_cast<qsizetype>(flags.size())));
    }
    w.i32(globals.PageScale);
    w.u8(globals.ColumnLayout ? 1 : 0);
    for (int c = 1; c <= kChannelCount; ++c) w.f64(settings.Minima[static_cast<std::size_t>(c)]);
    for (int c = 1; c <= kChannelCount; ++c) w.f64(settings.Maxima[static_cast<std::size_t>(c)]);
    w.u8(globals.FlagViewMode);
    const QByteArray& b = buffer.data();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

bool readTemplateBytes(const std::string& bytes, PresentationSettings& settings, TemplateGlobals& globals) {
    if (bytes.size() < kTemplateFileSize) return false;
    // The first byte must equal the magic's length and be followed by the magic text.
    if (static_cast<uint8_t>(bytes[0]) != kMagic.size() || std::string_view(bytes).substr(1, kMagic.size()) != kMagic)
        return false;
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    drawing::RecordReader r(buffer);
    // Read into copies, so that a refused file changes nothing.
    PresentationSettings s = settings;
    TemplateGlobals g = globals;
    try {
        // The 17-byte magic field was already checked above, so it is skipped here.
        r.bytes(kMagicWidth);
        s.PageWindowStart = r.f64();
        s.PageWindowEnd = r.f64();
        for (int graph = 1; graph <= kGraphCount; ++graph) {
            const QByteArray flags = r.bytes(kChannelCount + 1);
            std::copy(flags.begin(), flags.end(), s.GraphChannelFlags[static_cast<std::size_t>(graph)].begin());
        }
        g.PageScale = r.i32();
        g.ColumnLayout = r.u8() != 0;
        for (int c = 1; c <= kChannelCount; ++c) s.Minima[static_cast<std::size_t>(c)] = r.f64();
        for (int c = 1; c <= kChannelCount; ++c) s.Maxima[static_cast<std::size_t>(c)] = r.f64();
        g.FlagViewMode = r.u8();
    } catch (const drawing::EPodst&) {
        return false;
    }
    // View modes above 3 are refused, as are infinite or NaN doubles.
    if (g.FlagViewMode > kLastFlagViewMode) return false;
    if (!std::isfinite(s.PageWindowStart) || !std::isfinite(s.PageWindowEnd)) return false;
    for (int c = 1; c <= kChannelCount; ++c)
        if (!std::isfinite(s.Minima[static_cast<std::size_t>(c)]) ||
            !std::isfinite(s.Maxima[static_cast<std::size_t>(c)]))
            return false;
    // Only template fields are copied back. Names, units and other settings in the copy are
    // discarded.
    settings.PageWindowStart = s.PageWindowStart;
    settings.PageWindowEnd = s.PageWindowEnd;
    settings.GraphChannelFlags = s.GraphChannelFlags;
    settings.Minima = s.Minima;
    settings.Maxima = s.Maxima;
    globals = g;
    return true;
}

bool SaveTemplate(const std::string& fileName, const PresentationSettings& settings, const TemplateGlobals& globals) {
    const std::string bytes = templateBytes(settings, globals);
    // Failure is only reported through the result, with no message.
    return platform::writeFileAtomically(qpath(fileName),
                                         QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

TemplateLoad LoadTemplate(const std::string& fileName, PresentationSettings& settings, TemplateGlobals& globals,
                          const std::string& notTemplateText) {
    const std::optional<std::string> bytes = readFileBytes(fileName);
    // An unreadable file gets no message here. Only a file that is not a template is reported
    // below.
    if (!bytes) return TemplateLoad::CannotOpen;
    if (!readTemplateBytes(*bytes, settings, globals)) {
        // The message is the file name with notTemplateText appended directly.
        platform::prompter().error(platform::fromCp1250(fileName + notTemplateText));
        return TemplateLoad::NotTemplate;
    }
    return TemplateLoad::Loaded;
}

}  // namespace presentation
