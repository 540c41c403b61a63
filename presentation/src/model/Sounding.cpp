/*
 * TDaneSondowania holds a sounding: a depth array, a sample flag array one longer, and up to
 * kChannelCount channel arrays of kMaxSamples floats each. Channel arrays are made on demand. When
 * removed they are zeroed and parked in spare_ for reuse. written_ is a bound above which every
 * array holds 0, so copying, resetting and clearing touch only the samples below it. Methods that
 * use or change this bound call noteCount first. fillChannelTable hands raw array pointers to a
 * plug-in and so raises the bound to the full size.
 */
#include "presentation/model/Sounding.h"

#include "presentation/plugins/PluginAbi.h"

#include <platform/DayDate.h>

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cstring>

namespace presentation {

// Depths start at kMaxSamples zeros, and the flags start one longer.
TDaneSondowania::TDaneSondowania() : depth_(kMaxSamples, 0.0f), sampleFlags_(kMaxSamples + 1, 0) {}

// Members start default-constructed, and the assignment fills them.
TDaneSondowania::TDaneSondowania(const TDaneSondowania& other) { *this = other; }

TDaneSondowania& TDaneSondowania::operator=(const TDaneSondowania& other) {
    if (this == &other) return *this;
    noteCount();
    // Beyond both bounds both sides hold 0: only the samples below the larger bound are copied. A
    // sounding moved from has no arrays and takes them whole.
    const bool arrays = depth_.size() == other.depth_.size() && sampleFlags_.size() == other.sampleFlags_.size();
    // For example, with this side's bound at 50 and the other's extent at 30, 50 samples are
    // copied, so this side's old values are overwritten by the other's zeros.
    const int n = arrays ? std::max(written_, other.extent()) : kMaxSamples;
    X = other.X, Y = other.Y, Z = other.Z;
    XValue = other.XValue, YValue = other.YValue, ZValue = other.ZValue;
    TestNo = other.TestNo;
    Count = other.Count;
    FinalDepth = other.FinalDepth;
    ProbeNo = other.ProbeNo;
    A = other.A, B = other.B, AT = other.AT, AS = other.AS;
    Date = other.Date;
    TestDate = other.TestDate;
    Operator = other.Operator, ProjectNo = other.ProjectNo, BoreholeNo = other.BoreholeNo;
    Predriling = other.Predriling;
    WaterTable = other.WaterTable;
    DepthStep = other.DepthStep;
    FirstLayerDens = other.FirstLayerDens;
    Client = other.Client, Company = other.Company, Location = other.Location;
    ProbeType = other.ProbeType, Project = other.Project, Comments = other.Comments, TopLevel = other.TopLevel;
    DepthToReference = other.DepthToReference;
    TopIsGround = other.TopIsGround;
    if (arrays) {
        const auto samples = static_cast<std::size_t>(n);
        std::copy_n(other.depth_.begin(), samples, depth_.begin());
        // The flag array is one longer than the sample count, hence the +1.
        std::copy_n(other.sampleFlags_.begin(), std::min(samples + 1, sampleFlags_.size()), sampleFlags_.begin());
    } else {
        depth_ = other.depth_;
        sampleFlags_ = other.sampleFlags_;
    }
    for (int c = 1; c <= kChannelCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (other.channels_[i]) {
            // storage reuses a parked array or makes a zeroed one before the copy.
            std::copy_n(other.channels_[i].get(), n, storage(channels_[i]));
        } else {
            // A channel absent on the other side is zeroed and parked here.
            release(channels_[i]);
        }
    }
    // After the copy, nothing at or above n is non-zero.
    written_ = n;
    return *this;
}

TDaneSondowania::~TDaneSondowania() = default;

// Keeps every allocation: the depths and flags are moved out, channel arrays are parked, the other
// fields come from a fresh NoStorage sounding, and the kept arrays are zeroed below the bound and
// put back.
void TDaneSondowania::reset() {
    noteCount();
    const auto samples = static_cast<std::size_t>(written_);
    auto depth = std::move(depth_);
    auto flags = std::move(sampleFlags_);
    for (auto& p : channels_) release(p);
    auto spare = std::move(spare_);
    *this = TDaneSondowania(NoStorage{});
    // All bits zero: 0.0f. Beyond the bound the arrays hold 0 already.
    std::fill_n(depth.begin(), std::min(samples, depth.size()), 0.0f);
    std::fill_n(flags.begin(), std::min(samples + 1, flags.size()), uint8_t{0});
    depth_ = std::move(depth);
    sampleFlags_ = std::move(flags);
    spare_ = std::move(spare);
}

int TDaneSondowania::extent() const {
    // For example, Count 10 with written_ 4 gives 11; a negative Count counts as 0.
    const int counted = Count < 0 ? 0 : Count >= kMaxSamples ? kMaxSamples : Count + 1;
    return std::max(written_, counted);
}

float* TDaneSondowania::storage(std::unique_ptr<float[]>& p) {
    if (!p && !spare_.empty()) {
        p = std::move(spare_.back());
        spare_.pop_back();
    }
    // make_unique value-initialises the floats, so a new array is all zero.
    if (!p) p = std::make_unique<float[]>(kMaxSamples);  // all 0
    return p.get();
}

void TDaneSondowania::release(std::unique_ptr<float[]>& p) {
    if (!p) return;
    // Zeroing below the bound is enough for a parked array to be all zero again.
    std::fill_n(p.get(), written_, 0.0f);
    spare_.push_back(std::move(p));
}

float* TDaneSondowania::channel(int c) {
    noteCount();
    // Channel 0 is the depth array; numbers outside 0..kChannelCount give null.
    if (c == 0) return depth_.data();
    if (c < 1 || c > kChannelCount) return nullptr;
    return channels_[static_cast<std::size_t>(c)].get();
}

const float* TDaneSondowania::channel(int c) const {
    if (c == 0) return depth_.data();
    if (c < 1 || c > kChannelCount) return nullptr;
    return channels_[static_cast<std::size_t>(c)].get();
}

float* TDaneSondowania::NeedChannel(int c) {
    if (c < 1 || c > kChannelCount) return nullptr;
    noteCount();
    auto& p = channels_[static_cast<std::size_t>(c)];
    // Kept storage was cleared when it was removed; a present channel holds values below the bound.
    if (p) std::fill_n(p.get(), written_, 0.0f);
    return storage(p);
}

void TDaneSondowania::FreeChannel(int c) {
    if (c < 1 || c > kChannelCount) return;
    noteCount();
    release(channels_[static_cast<std::size_t>(c)]);
}

void TDaneSondowania::clearSampleFlags() {
    noteCount();
    // The flag array is one longer, so written_ + 1 entries are cleared.
    std::fill_n(sampleFlags_.begin(), std::min(static_cast<std::size_t>(written_) + 1, sampleFlags_.size()), uint8_t{0});
}

void TDaneSondowania::updateAfterLoad() {
    // The final depth is the last sample; the step is taken from the first two samples.
    FinalDepth = Count > 0 ? depth_[static_cast<std::size_t>(Count - 1)] : 0.0;
    DepthStep = Count >= 2 ? static_cast<double>(depth_[1]) - depth_[0] : 0.0;
    // A blank date is no date: the locale's format is not needed for it. The blanks are those that
    // QString::trimmed takes off a Latin-1 text.
    if (Date.find_first_not_of(" \t\n\v\f\r\x85\xA0") == std::string::npos) {
        TestDate = 0.0;
        return;
    }
    // The date is read in the locale's short format, passed through fourDigitYearFormat; a date
    // that does not parse gives 0.
    const QLocale locale;
    const QDate date =
        QDate::fromString(QString::fromLatin1(Date.data(), static_cast<qsizetype>(Date.size())).trimmed(),
                          platform::fourDigitYearFormat(locale.dateFormat(QLocale::ShortFormat)));
    TestDate = date.isValid() ? platform::toDayNumber(date) : 0.0;
}

void TDaneSondowania::fillChannelTable(PlotraChannelTable& table) {
    written_ = kMaxSamples;  // a plug-in may write any sample
    std::memset(&table, 0, sizeof table);
    table.Channels[0] = depth_.data();
    // Absent channels stay null, and slot 102 also points at the depths.
    for (int c = 1; c <= kChannelCount; ++c) table.Channels[c] = channel(c);
    table.Channels[102] = depth_.data();
    table.Count = Count;
}

}  // namespace presentation
