// GEF CPT reports and dissipation reports written byte for byte, the export dialog's checks, the
// stored entries of "GefSet.cfg", the export's whole road and a write → read round trip.
#include "GefTestSupport.h"

#include "presentation/files/GefReader.h"
#include "presentation/files/GefWriter.h"
#include "presentation/files/TextLines.h"

#include <platform/DayDate.h>
#include <platform/IniFile.h>

#include <functional>

using namespace presentation;
using namespace presentation::testing;

namespace {

// Entries that pass every check.
GefExportOptions goodOptions() {
    // goodOptions fills every entry the export checks. HeightCode "31000" is used because a
    // HeightCode of "00000" also requires a height description. CoordinateCode "00000" comes with
    // a CoordinateDescription, because clearing that description is refused.
    GefExportOptions o;
    o.TestId = "T1";
    o.Operator = "J. Field";
    o.ProjectId = "P-204";
    o.Date = QDate(2024, 5, 17);
    // A SeparatorIndex of -1 is refused with "Please select column separator."; 0 passes.
    o.SeparatorIndex = 0;
    o.HeightCode = "31000";
    o.Z = "-1.25";
    o.DeltaZ = "0.01";
    o.FixedReferenceLevel = "NAP";
    o.CoordinateCode = "00000";
    o.X = "155000.5";
    o.Y = "463000.25";
    o.DeltaX = "0.10";
    o.DeltaY = "0.20";
    o.CoordinateDescription = "site grid";
    o.ConeNumber = "C10-0815";
    o.ConeTipArea = "10.00";
    o.AreaFactor = "0.80";
    o.MassGeometry = "15 cm2 cone with 2 kg anchor";
    o.AppliedStandard = "NEN 5140";
    // A PenetrationType of -1 is refused only when ExportDissipation is set.
    o.PenetrationType = 0;
    o.CompanyName = "Groundworks Ltd";
    o.CompanyNumber = "12345";
    o.CountryCode = "31";
    return o;
}

// FakeExport answers the export prompt. It counts calls, records the options as they were offered,
// lets a test change options and header through edit, and returns answer to the caller.
struct FakeExport : GefExportPrompt {
    bool editExport(GefExportOptions& options, TGEFHeader& header, const PresentationState&) override {
        ++asked;
        // The options are copied before edit runs, so tests read the start values that ExportGef
        // offered, not the values the edit put in.
        shown = options;
        if (edit) edit(options, header);
        // When answer is false, ExportGef returns false and writes no file, as the second export
        // in ExportStoresTheEntriesAndTheExportMapThenWrites shows.
        return answer;
    }
    bool answer = true;
    int asked = 0;
    GefExportOptions shown;
    std::function<void(GefExportOptions&, TGEFHeader&)> edit;
};

class GefWriterTest : public PresentationTest {
protected:
    // A test of three samples with qc, fs, u, channel 72 (quantity 5) and channel 100, and two
    // dissipation runs.
    void SetUp() override {
        PresentationTest::SetUp();
        // Channel defaults are applied before any Decimals entry is set, so the two decimals given
        // to channel 72 below are not overwritten.
        state->Settings.applyChannelDefaults(englishTexts(), true);
        TDaneSondowania& s = state->CurrentSounding;
        s.Count = 3;
        const float depths[] = {0.5f, 1.0f, 1.5f};
        std::copy(std::begin(depths), std::end(depths), s.Depth());
        const auto fill = [&](int c, std::initializer_list<float> v) {
            std::copy(v.begin(), v.end(), s.NeedChannel(c));
        };
        fill(ChannelQc, {1.25f, 2.5f, 3.125f});
        fill(ChannelFs, {0.0125f, 0.025f, 0.0375f});
        // The missing second u sample checks how a missing value is written; a missing qc is
        // written as 9999.0 in the decimals test.
        fill(ChannelU, {0.01f, kMissing, 0.03f});
        fill(72, {7.5f, 8.25f, 9.0f});
        fill(100, {1, 2, 3});
        // Channel 72 is written with at least these two decimals, more if its values need them.
        state->Settings.Decimals[72] = 2;
        s.AT = 10;
        s.AS = 150;
        s.A = 0.8;
        s.Predriling = 1.2f;
        s.WaterTable = "2.35";
        s.Client = "Harbour Board";
        s.Location = "North Quay";
        s.ProbeNo = "C10-0815";
        s.TestNo = "T1";
        DissipationRun run;
        run.Depth = 1.0;
        run.Times = {1.0f, 2.5f, 10.0f};
        run.Values = {0.31f, 0.29f, 0.25f};
        run.LastValue = 0.25f;
        // Two runs with the same samples at depths 1.0 and 1.5. An export with dissipation writes
        // one report per run, "_diss_1T1.GEF" and "_diss_2T1.GEF".
        state->DissipationTests.Runs = {run, run};
        state->DissipationTests.Runs[1].Depth = 1.5;
        // The map starts from the export map stored in the settings folders. Quantities 5 and 20
        // are then pointed at channels 72 and 100, so those channels have GEF columns.
        map = TGEFHeader(state->settingsFolders()).ExportMap;
        map[5] = 72;
        map[20] = 100;
    }
    GefMap map{};
};

TEST_F(GefWriterTest, ReportAndDissipationReportMatchTheGoldenFiles) {
    GefExportOptions o = goodOptions();
    // The own height system "00000" needs a description; the golden report carries it.
    o.HeightCode = "00000";
    o.HeightDescription = "local datum";
    o.ExportDissipation = true;
    const std::string file = path("T1.GEF");
    ASSERT_TRUE(WriteGefFile(*state, o, map, file, texts()));
    EXPECT_EQ(readBytes(file), fixture("gef/golden_T1.GEF"));
    // Only the second dissipation report is compared byte for byte; the first is only checked to
    // exist.
    EXPECT_EQ(readBytes(path("_diss_2T1.GEF")), fixture("gef/golden__diss_2T1.GEF"));
    EXPECT_TRUE(fileExists(path("_diss_1T1.GEF")));
}

// The quantities a GEF file brought beyond the channels the parameters dialog lists (where the user
// could set their decimals) are written with the decimals their values need, at least those set; the
// listed channels keep the decimals the user set. A depth takes a third decimal where two would change it.
TEST_F(GefWriterTest, ValuesAndDepthsAreWrittenWithTheDecimalsTheyNeed) {
    TDaneSondowania& s = state->CurrentSounding;
    // reset drops every channel, so only depth, qc and channel 72 remain to be written.
    s.reset();
    s.Count = 4;
    const float depths[] = {0.005f, 0.01f, 1.28f, 25.065f};
    std::copy(std::begin(depths), std::end(depths), s.Depth());
    const auto fill = [&](int c, std::initializer_list<float> v) {
        std::copy(v.begin(), v.end(), s.NeedChannel(c));
    };
    // Worked example: qc keeps the one decimal set for it, so 1.25 becomes 1.3 and 0.557 becomes
    // 0.6. Channel 72 is set to 0 decimals, but 0.557 and -0.003 need 3, so the whole column is
    // written with 3 (1.28 becomes 1.280). Depth 0.005 needs 3 decimals while 0.01 keeps 2.
    fill(ChannelQc, {1.25f, 2.5f, 0.557f, kMissing});
    fill(72, {1.28f, 25.06f, 0.557f, -0.003f});
    state->Settings.Decimals[ChannelQc] = 1;
    state->Settings.Decimals[72] = 0;
    const std::string bytes = gefReportBytes(*state, goodOptions(), map, path("T1.GEF"), texts());
    // The 7 skips "#EOH=\r\n" itself, leaving only the data rows.
    const std::string data = bytes.substr(bytes.find("#EOH=\r\n") + 7);
    EXPECT_EQ(data,
              "0.005;1.3;1.280;\r\n"
              "0.01;2.5;25.060;\r\n"
              "1.28;0.6;0.557;\r\n"
              "25.065;9999.0;-0.003;\r\n");
    // More decimals than the values need, as a file gave them, are kept.
    state->Settings.Decimals[72] = 4;
    // With 4 decimals set for channel 72, 1.28 is written as 1.2800 and not trimmed to 3.
    const std::string more = gefReportBytes(*state, goodOptions(), map, path("T1.GEF"), texts());
    EXPECT_NE(more.find("\r\n0.005;1.3;1.2800;\r\n"), std::string::npos) << more;
}

TEST_F(GefWriterTest, ColumnsAreTheMappedPresentChannelsWithExportFlags) {
    GefExportOptions o = goodOptions();
    // lines writes a report with the given map and splits it into lines, so lines can be compared
    // whole.
    const auto lines = [&](const GefMap& m) {
        const std::string bytes = gefReportBytes(*state, o, m, path("T1.GEF"), texts());
        std::vector<std::string> out;
        for (std::string_view l : lineViews(bytes)) out.emplace_back(l);
        return out;
    };
    const auto has = [](const std::vector<std::string>& ls, const std::string& line) {
        return std::find(ls.begin(), ls.end(), line) != ls.end();
    };
    // Only the fixed quantities qc, fs and u have channels here.
    state->CurrentSounding.reset();
    state->CurrentSounding.Count = 3;
    state->CurrentSounding.Depth()[2] = 1.5f;
    for (int c : {ChannelQc, ChannelFs, ChannelU}) state->CurrentSounding.NeedChannel(c)[2] = 0.5f;
    // #COLUMN = 4 counts depth plus qc, fs and u. Channel 72 is mapped to quantity 5 but has no
    // data after reset, so it is not written. Depth is written with 2 decimals and the three
    // quantities with 4.
    const auto fixedOnly = lines(map);
    EXPECT_TRUE(has(fixedOnly, "#COLUMN = 4"));
    EXPECT_TRUE(has(fixedOnly, "1.50;0.5000;0.5000;0.5000;"));
    EXPECT_FALSE(std::any_of(fixedOnly.begin(), fixedOnly.end(),
                             [](const std::string& l) { return l.rfind("#CHILD", 0) == 0; }));

    // Channel 100 is written only with its export flag; a cleared flag leaves a channel out.
    state->CurrentSounding.NeedChannel(100);
    // Channel 100 now exists, but without its export flag the column count stays 4.
    EXPECT_TRUE(has(lines(map), "#COLUMN = 4"));
    state->Settings.ExportFlags[100] = 1;
    state->Settings.ExportFlags[ChannelFs] = 0;
    // Setting the flag for channel 100 and clearing the one for fs keeps 4 columns: depth, qc, u
    // and channel 100, which moves up to column 4.
    const auto flagged = lines(map);
    EXPECT_TRUE(has(flagged, "#COLUMN = 4"));
    EXPECT_TRUE(has(flagged, "#COLUMNINFO = 3,MPa,pore pressure u2,6"));
    EXPECT_TRUE(has(flagged, "#COLUMNINFO = 4,MPa,effective vertical soil pressure,20"));
    // The quantities listed are qc (2), u (6) and channel 100 (20); depth is not among them.
    EXPECT_EQ(writtenGefQuantities(*state, map), (std::vector<int>{2, 6, 20}));
}

TEST_F(GefWriterTest, DialogChecksRefuseTheFirstBadEntry) {
    using Cells = std::array<std::string, kGefQuantities + 1>;
    struct CheckCase {
        const char* name;
        std::function<void(GefExportOptions&, Cells&)> change;
        std::string message;  // empty: taken
        bool beep = false;
    };
    const std::vector<CheckCase> cases{
        {"all entries good", [](GefExportOptions&, Cells&) {}, ""},
        {"project ID with a comma", [](GefExportOptions& o, Cells&) { o.ProjectId = "A,1"; },
         "In project ID characters \",\\=#\" is not allowed."},
        {"project ID blank", [](GefExportOptions& o, Cells&) { o.ProjectId = "  "; }, "Project ID must be filled."},
        {"company name with a hash", [](GefExportOptions& o, Cells&) { o.CompanyName = "#1"; },
         "In company name characters \",\\=#\" is not allowed."},
        {"company number empty", [](GefExportOptions& o, Cells&) { o.CompanyNumber.clear(); },
         "Company ID number must be filled."},
        {"country code 0", [](GefExportOptions& o, Cells&) { o.CountryCode = "0"; }, "Wrong country code."},
        {"operator with a backslash", [](GefExportOptions& o, Cells&) { o.Operator = "a\\b"; },
         "In operator name characters \",\\=#\" is not allowed."},
        {"test ID empty", [](GefExportOptions& o, Cells&) { o.TestId.clear(); }, "Test ID must be filled."},
        {"Z not a number", [](GefExportOptions& o, Cells&) { o.Z = "high"; }, "Z value is invalid"},
        {"Delta Z not a number", [](GefExportOptions& o, Cells&) { o.DeltaZ = ""; }, "Delta Z value is invalid"},
        {"own height system without description", [](GefExportOptions& o, Cells&) { o.HeightCode = "00000"; },
         "Height system description must be filled."},
        {"fixed reference level empty", [](GefExportOptions& o, Cells&) { o.FixedReferenceLevel.clear(); },
         "Fixed reference level must be filled."},
        {"Delta Y not a number", [](GefExportOptions& o, Cells&) { o.DeltaY = "x"; }, "Delta Y value is invalid"},
        {"own coordinate system without description",
         [](GefExportOptions& o, Cells&) { o.CoordinateDescription.clear(); },
         "Coordinate system description must be filled."},
        {"cone entries are not checked without dissipation",
         [](GefExportOptions& o, Cells&) { o.ConeNumber.clear(), o.PenetrationType = -1; }, ""},
        {"cone number with dissipation",
         [](GefExportOptions& o, Cells&) { o.ExportDissipation = true, o.ConeNumber.clear(); },
         "Cone number must be filled."},
        {"penetration type with dissipation",
         [](GefExportOptions& o, Cells&) { o.ExportDissipation = true, o.PenetrationType = -1; },
         "Please select type of penetration."},
        {"cone tip area with dissipation",
         [](GefExportOptions& o, Cells&) { o.ExportDissipation = true, o.ConeTipArea = "ten"; },
         "Cone tip area value is invalid"},
        {"grid value 3 in row 5", [](GefExportOptions&, Cells& c) { c[5] = "3"; }, "Range error in row 5", true},
        {"grid value above 100", [](GefExportOptions&, Cells& c) { c[7] = "101"; }, "Range error in row 7", true},
        {"grid value not an integer", [](GefExportOptions&, Cells& c) { c[9] = "9.5"; }, "Value error in row 9", true},
        {"grid rows that are fixed are not checked", [](GefExportOptions&, Cells& c) { c[2] = "x", c[13] = "1"; }, ""},
        {"no column separator", [](GefExportOptions& o, Cells&) { o.SeparatorIndex = -1; },
         "Please select column separator."},
    };
    // Each case starts from entries that pass and changes one or two of them, so the refusal met
    // is the one that change causes.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        GefExportOptions o = goodOptions();
        Cells cells{};
        // Row 5 names channel 72, so a good check must store 72 in the map's entry 5.
        cells[5] = "72";
        c.change(o, cells);
        // The map is taken fresh for each case, because a good check writes into it.
        GefMap m = TGEFHeader(state->settingsFolders()).ExportMap;
        const GefMap before = m;
        const auto problem = checkGefExport(o, cells, m, texts());
        if (c.message.empty()) {
            EXPECT_FALSE(problem.has_value()) << problem->Message;
            // Rows 2 and 13 hold qc and qt whatever their cells say. An empty cell, row 9 here,
            // stores kGefNotRead.
            EXPECT_EQ(m[5], 72);
            EXPECT_EQ(m[2], ChannelQc);
            EXPECT_EQ(m[13], ChannelQt);
            EXPECT_EQ(m[9], kGefNotRead);
        } else {
            ASSERT_TRUE(problem.has_value());
            EXPECT_EQ(problem->Message, c.message);
            // A beep comes only with grid errors.
            EXPECT_EQ(problem->Beep, c.beep);
            // A refused check leaves the map exactly as it was.
            EXPECT_EQ(m, before);
        }
    }
}

TEST_F(GefWriterTest, StoredEntriesKeepTheirFieldsAndShortFilesAreGuarded) {
    GefExportOptions o = goodOptions();
    o.SeparatorIndex = 1;
    o.HeightCode = "00000";
    o.HeightDescription = "local datum";
    o.PenetrationType = 2;
    o.DeltaZ = "0.015";
    // Record layout shown by the checks: the company name as a length byte plus text at 0, the
    // company number at 256, country code and separator as 4-byte little-endian integers at 512,
    // the height code at 528, and the penetration type at 1544.
    const std::string bytes = gefSettingsBytes(o);
    ASSERT_EQ(bytes.size(), kGefSettingsSize);
    // 0x0F is 15, the length of "Groundworks Ltd".
    EXPECT_EQ(bytes.substr(0, 16), std::string("\x0FGroundworks Ltd"));
    EXPECT_EQ(bytes.substr(256, 6), std::string("\x05"
                                                "12345"));
    // 0x1F is 31, the country code stored as a number; 1 is the separator index.
    EXPECT_EQ(bytes.substr(512, 8), std::string("\x1F\0\0\0\x01\0\0\0", 8));
    EXPECT_EQ(bytes.substr(528, 6), std::string("\x05"
                                                "00000"));
    EXPECT_EQ(bytes.substr(1544, 4), std::string("\x02\0\0\0", 4));

    GefExportOptions back;
    ASSERT_TRUE(readGefSettingsBytes(bytes, back));
    EXPECT_EQ(back.CompanyName, "Groundworks Ltd");
    EXPECT_EQ(back.CompanyNumber, "12345");
    EXPECT_EQ(back.CountryCode, "31");
    EXPECT_EQ(back.SeparatorIndex, 1);
    // DeltaZ is stored as a number and read back with two decimals, so "0.015" returns as "0.02".
    EXPECT_EQ(back.DeltaZ, "0.02");
    EXPECT_EQ(back.DeltaX, "0.10");
    EXPECT_EQ(back.DeltaY, "0.20");
    EXPECT_EQ(back.HeightCode, "00000");
    EXPECT_EQ(back.HeightDescription, "local datum");
    EXPECT_EQ(back.FixedReferenceLevel, "NAP");
    EXPECT_EQ(back.CoordinateDescription, "site grid");
    EXPECT_EQ(back.AppliedStandard, "NEN 5140");
    EXPECT_EQ(back.MassGeometry, "15 cm2 cone with 2 kg anchor");
    EXPECT_EQ(back.PenetrationType, 2);
    // Not stored: the test's own entries.
    EXPECT_EQ(back.TestId, "");

    // A file that ends within the later fields: those become 0, empty and no type.
    GefExportOptions shortRead = goodOptions();
    // 700 bytes still cover the company name and the integers at 512, but not the later fields,
    // which are reset rather than left as they were.
    ASSERT_TRUE(readGefSettingsBytes(bytes.substr(0, 700), shortRead));
    EXPECT_EQ(shortRead.CompanyName, "Groundworks Ltd");
    EXPECT_EQ(shortRead.SeparatorIndex, 1);
    EXPECT_EQ(shortRead.DeltaZ, "0.00");
    EXPECT_EQ(shortRead.HeightCode, "");
    EXPECT_EQ(shortRead.FixedReferenceLevel, "");
    EXPECT_EQ(shortRead.PenetrationType, -1);

    // A file shorter than the first block, or a length byte beyond its field, takes nothing it lacks.
    GefExportOptions untouched = goodOptions();
    // Under the first block the read fails and changes nothing.
    EXPECT_FALSE(readGefSettingsBytes(bytes.substr(0, 100), untouched));
    EXPECT_EQ(untouched.CompanyName, "Groundworks Ltd");
    std::string wide = bytes;
    // A length byte of 255 on the height code is cut to 10 characters, so the read stays within
    // that field.
    wide[528] = '\xFF';
    ASSERT_TRUE(readGefSettingsBytes(wide, back));
    EXPECT_EQ(back.HeightCode.size(), 10u);

    ASSERT_TRUE(SaveGefSettings(state->settingsFolders(), o));
    // SaveGefSettings writes the same record into ConfigDir under kGefSettingsFile.
    EXPECT_EQ(readBytes(state->ConfigDir + kGefSettingsFile), bytes);
}

// One buffer written again and again, and entries read over those of another record, give what a new
// buffer and new entries give: nothing of the record before is left (its longer texts, its later fields).
TEST_F(GefWriterTest, StoredEntriesInKeptStorageAreAsInNew) {
    // full fills the longest texts and a large DeltaZ, so any part of it left behind by a later
    // read or write would show.
    GefExportOptions full = goodOptions();
    full.CompanyName = std::string(255, 'C');
    full.HeightDescription = std::string(200, 'H');
    full.MassGeometry = std::string(200, 'M');
    full.DeltaZ = "123456789012345678.25";
    // empty has a blank country code, so a record of default entries is among the cases.
    GefExportOptions empty;
    empty.CountryCode = "";
    GefExportOptions shortTexts = goodOptions();
    shortTexts.CompanyName = "A";
    shortTexts.FixedReferenceLevel = "";
    const std::string fullBytes = gefSettingsBytes(full);
    const struct {
        const char* name;
        std::string bytes;  // a record as read from a file
    } cases[] = {
        {"whole record", gefSettingsBytes(goodOptions())},
        {"empty entries", gefSettingsBytes(empty)},
        {"short texts", gefSettingsBytes(shortTexts)},
        {"ends within the later fields", gefSettingsBytes(goodOptions()).substr(0, 700)},
        {"first block only", fullBytes.substr(0, kGefSettingsGuardOffset)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GefExportOptions fresh;
        ASSERT_TRUE(readGefSettingsBytes(c.bytes, fresh));
        GefExportOptions kept;
        // kept is first filled from fullBytes, then read again from the case record; every field
        // must match a read into new options.
        ASSERT_TRUE(readGefSettingsBytes(fullBytes, kept));
        ASSERT_TRUE(readGefSettingsBytes(c.bytes, kept));
        for (const auto field :
             {&GefExportOptions::CompanyName, &GefExportOptions::CompanyNumber, &GefExportOptions::CountryCode,
              &GefExportOptions::DeltaZ, &GefExportOptions::HeightCode, &GefExportOptions::HeightDescription,
              &GefExportOptions::FixedReferenceLevel, &GefExportOptions::CoordinateDescription,
              &GefExportOptions::AppliedStandard, &GefExportOptions::MassGeometry, &GefExportOptions::DeltaX,
              &GefExportOptions::DeltaY})
            EXPECT_EQ(kept.*field, fresh.*field);
        EXPECT_EQ(kept.SeparatorIndex, fresh.SeparatorIndex);
        EXPECT_EQ(kept.PenetrationType, fresh.PenetrationType);

        // The buffer is longer than a record and holds the full record, yet writing into it must
        // give exactly a new record: resized, with no leftover bytes.
        std::string buffer = fullBytes + "beyond the record";
        gefSettingsBytes(fresh, buffer);
        EXPECT_EQ(buffer, gefSettingsBytes(fresh));
        gefSettingsBytes(kept, buffer);
        EXPECT_EQ(buffer, gefSettingsBytes(fresh));
    }
}

TEST_F(GefWriterTest, ExportStoresTheEntriesAndTheExportMapThenWrites) {
    {
        platform::IniFile ini(path(kGefMapFile));
        ini.writeInteger("GEFTOCPT", "5", 80);  // the import map differs from the export map
        ini.writeInteger("CPTTOGEF", "20", 100);
        ASSERT_TRUE(ini.save());
    }
    state->CurrentSounding.ProjectNo = "P-9";
    state->CurrentSounding.TestDate = platform::toDayNumber(QDate(2023, 1, 2));
    FakeExport prompt;
    // The edit takes the good entries but keeps the date and the dissipation choice that were
    // offered, and maps quantity 5 to channel 72 in the header.
    prompt.edit = [](GefExportOptions& o, TGEFHeader& h) {
        const GefExportOptions shown = o;
        o = goodOptions();
        o.Date = shown.Date;
        o.ExportDissipation = shown.ExportDissipation;
        o.DissipationAvailable = shown.DissipationAvailable;
        h.ExportMap[5] = 72;
    };
    const std::string file = path("T1.GEF");
    ASSERT_TRUE(ExportGef(*state, file, prompt, texts(), QDate(2026, 1, 1)));
    // A successful export shows no message.
    EXPECT_TRUE(prompts.shown.empty());
    // Start values from the test and the stored map.
    EXPECT_EQ(prompt.shown.ProjectId, "P-9");
    EXPECT_EQ(prompt.shown.TestId, "T1");
    EXPECT_EQ(prompt.shown.Date, QDate(2023, 1, 2));
    EXPECT_EQ(prompt.shown.ConeTipArea, "10.00");
    EXPECT_EQ(prompt.shown.AreaFactor, "0.80");
    EXPECT_EQ(prompt.shown.CountryCode, "0");
    EXPECT_TRUE(prompt.shown.ExportDissipation);

    // Into the user's files; the map's other section comes from the program folder's file.
    const platform::IniFile ini(state->ConfigDir + kGefMapFile);
    // The user's map gets the export entries from the dialog (5 = 72) and the file (20 = 100),
    // plus the import section copied over.
    EXPECT_EQ(ini.readString("CPTTOGEF", "5", ""), "72");
    EXPECT_EQ(ini.readString("CPTTOGEF", "20", ""), "100");
    EXPECT_EQ(ini.readString("GEFTOCPT", "5", ""), "80");
    EXPECT_EQ(readBytes(state->ConfigDir + kGefSettingsFile), gefSettingsBytes(goodOptions()));
    // The file in the program folder is left without the new export entry.
    EXPECT_EQ(platform::IniFile(path(kGefMapFile)).readString("CPTTOGEF", "5", ""), "");
    EXPECT_TRUE(fileExists(file));
    EXPECT_TRUE(fileExists(path("_diss_1T1.GEF")));
    EXPECT_TRUE(fileExists(path("_diss_2T1.GEF")));

    // The next export starts from the stored entries; without dissipation runs none is offered.
    state->DissipationTests.reset();
    prompt.edit = nullptr;
    prompt.answer = false;
    // Removing the report first means the fileExists check at the end proves the refused export
    // wrote nothing.
    QFile::remove(QString::fromStdString(file));
    EXPECT_FALSE(ExportGef(*state, file, prompt, texts(), QDate(2026, 1, 1)));
    EXPECT_EQ(prompt.shown.CompanyName, "Groundworks Ltd");
    EXPECT_EQ(prompt.shown.ProjectId, "P-9");
    EXPECT_FALSE(prompt.shown.DissipationAvailable);
    EXPECT_FALSE(prompt.shown.ExportDissipation);
    EXPECT_FALSE(fileExists(file));
}

TEST_F(GefWriterTest, ExportThatCannotWriteSaysWhy) {
    FakeExport prompt;
    prompt.edit = [](GefExportOptions& o, TGEFHeader&) { o = goodOptions(); };
    // The folder "missing" is never created, so writing fails and one error message is shown.
    EXPECT_FALSE(ExportGef(*state, path("missing/T1.GEF"), prompt, texts(), QDate(2026, 1, 1)));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(prompts.shownTexts()[0].startsWith(QStringLiteral("The GEF file cannot be written")));
}

TEST_F(GefWriterTest, WrittenReportReadsBackWithItsDissipationRuns) {
    GefExportOptions o = goodOptions();
    o.ExportDissipation = true;
    // Separator index 1, so the reader is also checked with the second separator.
    o.SeparatorIndex = 1;
    state->Settings.ExportFlags[100] = 1;
    const std::string file = path("T1.GEF");
    ASSERT_TRUE(WriteGefFile(*state, o, map, file, texts()));
    {
        // Read quantity 5 into channel 72 and quantity 20 into channel 100, as they were written.
        platform::IniFile ini(path(kGefMapFile));
        ini.writeInteger("GEFTOCPT", "5", 72);
        ini.writeInteger("GEFTOCPT", "20", 100);
        ASSERT_TRUE(ini.save());
    }
    struct NoQuestion : GefImportPrompt {
        bool confirmImport(TGEFHeader&, PresentationSettings&, TestChannelDefinitions&) override { return true; }
    } prompt;
    TDaneSondowania back;
    // written is copied before the read, because ReadGef replaces the state's dissipation runs,
    // and the runs read back are compared with this copy.
    DissipationSet written = state->DissipationTests;
    ASSERT_EQ(ReadGef(*state, back, file, true, prompt, texts()), ReadOutcome::Read);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("\n").toStdString();

    const TDaneSondowania& s = state->CurrentSounding;
    ASSERT_EQ(back.Count, s.Count);
    // Channel 0 stands for depth, which is read through Depth() and not channel().
    for (int c : {0, ChannelQc, ChannelFs, ChannelU, 72, 100})
        for (int i = 0; i < s.Count; ++i) {
            const float* from = c == 0 ? s.Depth() : s.channel(c);
            const float* to = c == 0 ? back.Depth() : back.channel(c);
            ASSERT_NE(to, nullptr) << c;
            EXPECT_FLOAT_EQ(to[i], from[i]) << "channel " << c << " sample " << i;
        }
    EXPECT_EQ(back.Client, s.Client);
    EXPECT_EQ(back.Location, s.Location);
    EXPECT_EQ(back.ProbeNo, "C10-0815");
    EXPECT_EQ(back.WaterTable, s.WaterTable);
    EXPECT_DOUBLE_EQ(back.AT, s.AT);
    EXPECT_DOUBLE_EQ(back.AS, s.AS);
    EXPECT_DOUBLE_EQ(back.A, s.A);
    EXPECT_FLOAT_EQ(back.Predriling, s.Predriling);
    EXPECT_EQ(back.TestNo, "T1");
    EXPECT_EQ(back.Operator, "J. Field");
    EXPECT_EQ(back.ProjectNo, "P-204");
    // Z and X come back with four decimals, as the report wrote them.
    EXPECT_EQ(back.Z, "-1.2500");
    EXPECT_EQ(back.X, "155000.5000");
    EXPECT_EQ(back.TestDate, platform::toDayNumber(QDate(2024, 5, 17)));

    const DissipationSet& d = state->DissipationTests;
    ASSERT_EQ(d.Count(), written.Count());
    for (int r = 0; r < d.Count(); ++r) {
        const auto i = static_cast<std::size_t>(r);
        EXPECT_DOUBLE_EQ(d.Runs[i].Depth, written.Runs[i].Depth);
        EXPECT_EQ(d.Runs[i].Times, written.Runs[i].Times);
        EXPECT_EQ(d.Runs[i].Values, written.Runs[i].Values);
    }
}

}  // namespace
