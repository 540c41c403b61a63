#pragma once
// The test in progress as the test files describe it: the header the operator filled in, the date and
// tally number, the depth grid, the flags set so far, the end code and the zero tests. The writers of
// the test files and the sibling product's copy are handed this record.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace recording {

// The header record of the current test; its 160-byte image is binding (sibling product's header).
struct TDaneOtworu {
    static constexpr std::size_t kImageSize = 160;
    static constexpr std::size_t kShortLen = 12;  // short strings: length byte + 12 characters

    std::string OperatorName;      // @0   short string 12 (HQ)
    std::string ProjectNo;         // @13  short string 12 (HJ)
    std::string BoreholeNo;        // @26  short string 12 (HK)
    std::string TestNo;            // @39  short string 12 (ME)
    double GroundLevel = 0;        // @52  m (HZ)
    double PreDrillingDepth = 0;   // @60  m (HO); depth of the first sample
    double FirstLayerDensity = 0;  // @68  kg/m3 (MF)
    std::string WaterTable;        // @76  short string 12 (HG)
    double WaterDepth = 0;         // @89  m (HP)
    double CoordX = 0;             // @97  m (HX)
    double CoordY = 0;             // @105 m (HY)
    std::string Longitude;         // @113 text reference (HR); the image carries a nil reference
    std::string Latitude;          // @117 text reference (HS); the image carries a nil reference
    std::string RoadSection;       // @121 short string 12 (HL)
    std::string LeftSide;          // @134 short string 12 (HV)
    std::string RightSide;         // @147 short string 12 (HH)
};
using TestHeaderRecord = TDaneOtworu;

// The 160-byte image: little-endian, field by field. Short strings longer than 12 characters are cut;
// the bytes after a short string's text are zero. The two text references are written as nil (0):
// a reference has no meaning outside this process.
std::array<uint8_t, TDaneOtworu::kImageSize> serialize(const TDaneOtworu& h);
// The inverse; Longitude and Latitude come back empty. A length byte above 12 is taken as 12.
TDaneOtworu deserializeTestHeader(const uint8_t* image160);

// The flags of the current test, in the order set; entry i of each collection belongs to flag i.
struct TFlagi {
    std::vector<std::string> List;   // the flag's text
    std::vector<std::string> Codes;  // "0".."9" user flags, "11".."17" system flags
    std::vector<double> Depths;      // mm below the surface, on the data-line grid

    void add(std::string text, std::string code, double depth);
    void clear();
    std::size_t size() const { return Codes.size(); }
    // True when a flag with this code lies at exactly this depth.
    bool hasAt(std::string_view code, double depth) const;
};

// The readings of the previous accepted zero test of this test; every zero window shows its readings
// relative to them (so the start test shows absolute readings and the end test the drift).
struct ZeroTestBaseRecord {
    int32_t rawQc = 0, rawU = 0, rawFs = 0, rawForce = 0;
    double qc = 0, u = 0, fs = 0, force = 0;
};

struct MechanicalZeroBaseRecord {
    int32_t rawForce = 0;
    double force = 0;
};

// What the zero tests of the current test leave for the next one and for the test file.
struct ZeroTestRecords {
    ZeroTestBaseRecord base;
    MechanicalZeroBaseRecord mechanicalBase;
    // "0" until a zero test of a cone with memory sets the 17-digit PC time stamp (ZTE).
    std::string stamp = "0";
};

// Today's date in the system's short date format (Windows-1250 bytes).
std::string todayDateText();

struct TestRecord {
    TestRecord();

    TDaneOtworu TestHeader;
    std::string TestDate;            // short string 12
    std::string TestLatitude = "N";  // hemisphere letters
    std::string TestLongitude = "E";
    uint8_t SoundingType = 0;      // 1 = a water depth is given
    int32_t MeasureInterval = 20;  // mm between data lines
    int32_t TallyNumber = 1;       // test number of the day (HB)
    std::string TallyNumberDate;   // short string 16

    TFlagi TestFlags;
    int32_t EndCode = 90;

    // Zero tests of the current test.
    ZeroTestRecords ZeroTests;

    // The depth (mm below the surface) of the last data line written to the test file; flags are set
    // at the next grid depth, LastWrittenDepth + MeasureInterval. Kept by the test-file writer.
    double LastWrittenDepth = 0;
    double nextGridDepth() const { return LastWrittenDepth + MeasureInterval; }
};

}  // namespace recording
