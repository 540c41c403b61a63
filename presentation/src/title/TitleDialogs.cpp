/*
 * Moves title and header values between a test, its title block data and the edit dialogs' fields,
 * and reads and writes the test's date text. Dialog entries are cut to their column widths before
 * they are stored. applyHeaderFields ends by refilling the title block from the updated test, so
 * the two stay in step. A date is parsed with the first of several formats that fits, so it can be
 * written back in the same form.
 */
#include "presentation/title/TitleDialogs.h"

#include "presentation/files/TextLines.h"

#include <platform/DayDate.h>
#include <platform/Numbers.h>

#include <QLocale>

#include <tuple>

namespace presentation {

namespace {

constexpr double kFoot = 0.3048;

std::string depthText(double metres, bool inFeet) {
    // Depths are held in metres; with inFeet set, 3.048 m prints as "10.00 ft".
    return inFeet ? platform::formatFixed(metres / kFoot, 2) + " ft" : platform::formatFixed(metres, 2) + " m";
}

QString dateFormat() { return platform::fourDigitYearFormat(QLocale().dateFormat(QLocale::ShortFormat)); }

}  // namespace

TitleDialogFields titleDialogFields(const TitleBlockData& d, bool userScale, int32_t pageScale,
                                    const std::string& fileName) {
    TitleDialogFields f;
    f.TestNo = d.TestNo;
    f.PositionX = d.PositionX;
    f.PositionY = d.PositionY;
    f.GroundLevel = d.GroundLevel;
    f.Date = d.Date;
    f.Scale = userScale ? "1 : " + std::to_string(pageScale) : std::string();
    f.Page = d.Page;
    f.Fig = d.Fig;
    f.Client = d.Client;
    f.Project = d.Project;
    f.Comments = d.Comments;
    f.File = fileNameOf(fileName);
    return f;
}

void applyTitleDialog(const TitleDialogFields& f, TitleBlockData& d, TDaneSondowania& s) {
    d.TestNo = cutTo(f.TestNo, titlewidth::TestNo);
    d.PositionX = cutTo(f.PositionX, titlewidth::Position);
    d.PositionY = cutTo(f.PositionY, titlewidth::Position);
    d.GroundLevel = cutTo(f.GroundLevel, titlewidth::GroundLevel);
    d.Date = cutTo(f.Date, titlewidth::Date);
    d.Scale = cutTo(f.Scale, titlewidth::Scale);
    d.Page = cutTo(f.Page, titlewidth::Page);
    d.Fig = cutTo(f.Fig, titlewidth::Fig);
    // The block shows the test's client, project (its number when it has no name) and comments: a text
    // taken as shown leaves the test as it is, an edited one goes into the test.
    for (auto [typed, shown, field] : {std::tuple{&f.Client, &d.Client, &TDaneSondowania::Client},
                                       std::tuple{&f.Project, &d.Project, &TDaneSondowania::Project},
                                       std::tuple{&f.Comments, &d.Comments, &TDaneSondowania::Comments}}) {
        const std::string text = cutTo(*typed, titlewidth::Long);
        // An unchanged text leaves the test alone. For example, a project shown as its number
        // because the name is empty is not copied into the test's Project.
        if (text == *shown) continue;
        *shown = text;
        s.*field = text;
    }
}

HeaderFields headerFieldsFrom(const TDaneSondowania& s, bool depthInFeet) {
    HeaderFields f;
    f.X = s.X;
    f.Y = s.Y;
    f.Z = s.Z;
    f.Operator = s.Operator;
    f.ProjectNo = s.ProjectNo;
    f.Date = s.Date;
    f.BoreholeNo = s.BoreholeNo;
    f.TestNo = s.TestNo;
    f.WaterTable = s.WaterTable;
    f.Predrilling = s.Predriling;
    // The density is stored times 100, so 180 shows as "1.80". Zero or less shows empty.
    f.Density = s.FirstLayerDens > 0 ? platform::formatFixed(s.FirstLayerDens / 100.0, 2) : std::string();
    f.A = s.A;
    f.B = s.B;
    f.TipArea = s.AT;
    f.SleeveArea = s.AS;
    f.ProbeNo = s.ProbeNo;
    if (s.Count > 0) {
        f.FirstDepth = depthText(s.Depth()[0], depthInFeet);
        f.LastDepth = depthText(s.Depth()[s.Count - 1], depthInFeet);
    } else {
        // A test without samples shows a plain "0.00" with no unit.
        f.FirstDepth = f.LastDepth = "0.00";
    }
    // Example: a DepthStep of 0.02 shows as "20".
    f.MeasurementDistance = platform::formatFixed(s.DepthStep * 1000.0, 0);
    return f;
}

void applyHeaderFields(const HeaderFields& f, TDaneSondowania& s, TitleBlockData& title) {
    const std::optional<double> density = platform::parseFloat(f.Density);
    // With predrilling set, a density that does not parse clears the stored one. Without
    // predrilling, an unparsable entry keeps it. A parsed density is stored times 100 further
    // down.
    if (f.Predrilling != 0 && !density) s.FirstLayerDens = 0;
    s.Date = cutTo(f.Date, kHeaderDateWidth);
    s.Operator = f.Operator;
    s.ProjectNo = f.ProjectNo;
    s.BoreholeNo = f.BoreholeNo;
    s.X = f.X;
    s.Y = f.Y;
    s.Z = f.Z;
    s.TestNo = f.TestNo;
    s.Predriling = static_cast<float>(f.Predrilling);
    s.WaterTable = f.WaterTable;
    s.AT = f.TipArea;
    s.AS = f.SleeveArea;
    s.A = f.A;
    s.B = f.B;
    s.ProbeNo = cutTo(f.ProbeNo, kProbeNoWidth);
    if (density) s.FirstLayerDens = *density * 100.0;
    // Refreshes the title block from the test, so it takes the new test number, position and
    // ground level. Its page text is cleared as well.
    FillTitleBlock(title, s);
}

namespace {

// The forms a test's date is written in: the program's own (the locale's short date with a four-digit
// year), then those of the field logger and of the foreign formats, whatever the locale.
QStringList headerDateFormats() {
    return {dateFormat(),          QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy"),
            QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd-MM-yyyy"), QStringLiteral("dd/MM/yyyy")};
}

QString latin(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).trimmed();
}

}  // namespace

// The text is trimmed and read as Latin-1. The first format that gives a valid date wins; if none
// does, the program's own format is used.
QString headerDateFormat(const std::string& text) {
    const QString t = latin(text);
    for (const QString& format : headerDateFormats())
        if (QDate::fromString(t, format).isValid()) return format;
    return dateFormat();
}

// Writes a date in the form of the old text `like`, so a file keeps its date style.
QString headerDateText(const QDate& date, const std::string& like) { return date.toString(headerDateFormat(like)); }

std::optional<QDate> headerDate(const std::string& text) {
    const QDate d = QDate::fromString(latin(text), headerDateFormat(text));
    // An unreadable text gives no date. It is tried in the format chosen above, or in the
    // program's own when none fits.
    if (!d.isValid()) return std::nullopt;
    return d;
}

}  // namespace presentation
