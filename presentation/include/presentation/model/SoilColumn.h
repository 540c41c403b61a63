#pragma once
// The soil column beside a test file (layers with depth, thickness, soil class, hatch and
// description) and the laboratory samples of the test (".sam", written by the sibling program).
#include "presentation/Texts.h"
#include "presentation/model/Sounding.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class IniFile;
}

namespace presentation {

inline constexpr int kMaxLayers = 1000;
inline constexpr int kMaxSampleTests = 10;
inline constexpr std::size_t kPositionWidth = 32;

struct TWarstwa {
    double Depth = 0;      // top of the layer (m)
    double Thickness = 0;  // m
    int32_t ClassNo = 0;
    int32_t ImageNo = 0;  // hatch number
    std::string Description;
    double Level = 0;  // ZValue - Depth
};

struct TSampleTest {
    std::string Name, Value, Laboratory;
};

struct TPobranaProba {
    std::string Date, Type;
    double Depth = 0, Length = 0;  // the sample spans Depth .. Depth + Length
    std::string Device;
    int32_t TestCount = 0;  // at most 10
    std::string Description1, Description2;
    std::array<TSampleTest, kMaxSampleTests + 1> Tests{};  // 1..10
};

class TListaProbek {
public:
    std::string TestNo;
    bool DepthInFeet = false;
    std::vector<TPobranaProba> Items;

    // Reads a samples file into the emptied list; a missing file leaves it empty. `sectionName` is the
    // sample section's name before its number.
    void Read(const std::string& fileName, const std::string& sectionName);
    // The same for a samples file's bytes held in memory.
    void ReadText(std::string_view bytes, const std::string& sectionName);
    void Clear();
    // The first sample that holds depth d (its top .. its bottom): d snaps to its top and its index is
    // returned; -1 when none holds d.
    int FindByDepth(double& d) const;

private:
    void readFrom(const platform::IniFile& ini, const std::string& sectionName);
};

class TSlupek {
public:
    std::string X, Y, Z;  // at most 32 characters
    double XValue = 0, YValue = 0, ZValue = 0;
    std::vector<TWarstwa> Layers;  // at most kMaxLayers, in file order
    double BottomDepth = 0;
    std::string Method;
    std::string ReadStatus;
    TListaProbek Samples;
    std::string FileName;

    int LayerCount() const { return static_cast<int>(Layers.size()); }
    void CalcLevels();
    void CopyPosition(const TDaneSondowania& s);
    // Writes the column file in one step; false when it cannot be written, with `error` saying why.
    bool Write(const std::string& fileName, QString* error = nullptr) const;
    // The bytes Write writes.
    std::string FileBytes() const;
    // Reads the column file and the samples file of the same base name. Problems are kept in
    // ReadStatus; a file with more than kMaxLayers layer lines keeps the first kMaxLayers and fails.
    bool Read(const std::string& fileName, const PresentationTexts& texts);
    // Reads a column file's bytes held in memory as Read reads the file `fileName` (named in ReadStatus
    // and kept in FileName); the samples are left as they are.
    bool ReadBytes(std::string_view bytes, const std::string& fileName, const PresentationTexts& texts);

private:
    // Empties what every read fills first: the layers, the status, the position and the method.
    void clearRead();
    // The column of the bytes; nothing when they are not a column file or hold no data segment.
    std::optional<bool> readColumn(std::string_view bytes, const std::string& fileName, const PresentationTexts& texts);
};

}  // namespace presentation
