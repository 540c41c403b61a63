#pragma once
// The cone of the current test: how it transmits, which cone record was chosen and its parameter block.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace recording {

// The cone parameter block: 126 bytes (the 124-byte block followed by ConeParamsWord); Normal.con is
// exactly this image. Bytes the program does not interpret are kept unchanged through a round trip.
struct ConeParamsBlock {
    static constexpr std::size_t kImageSize = 126;

    std::string ConeName = "0";        // @0   short string 20
    double PRSF = 3500;                // @21  point resistance scaling factor
    double LFSF = 5000;                // @29  local friction scaling factor
    double PPSF = 1500;                // @37  pore pressure scaling factor
    double A = 1.0;                    // @45  cone area factor a
    double B = 0.0;                    // @53  cone area factor b
    double TAR = 10;                   // @61  tip area, cm2
    double SAR = 150;                  // @69  sleeve area, cm2
    std::array<uint8_t, 16> Kept77{};  // @77  two floats, kept (0, 0)
    uint8_t HasMemory = 0;             // @93  1 = the cone records into its own memory
    double ECASF = 88706;              // @94  conductivity factor a
    double ECBSF = -0.9798;            // @102 conductivity exponent b
    std::array<uint8_t, 14> Kept110{0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0};  // @110 float 1.0 + 6 bytes
    uint16_t ConeParamsWord = 16368;                                                  // @124

    // The bytes of the name field after the name's text (kept so that a round trip is exact).
    std::array<uint8_t, 20> ConeNameSlack{};
};
using TConeParams = ConeParamsBlock;

std::array<uint8_t, ConeParamsBlock::kImageSize> serialize(const ConeParamsBlock& p);
ConeParamsBlock deserializeConeParams(const uint8_t* image126);

struct ConeSettings {
    int32_t ConeTransmissionType = -1;  // 0 cable, 1 wireless, 2 memory only
    bool MemoryOnly = false;
    bool UsbCone = false;
    int32_t LastConeIndex = -1;
    ConeParamsBlock ConeParams;

    // A serial record of the stream named the cone: the name (at most 20 characters) becomes the
    // parameter block's, unless it is that already.
    void nameCone(std::string_view name);
};

}  // namespace recording
