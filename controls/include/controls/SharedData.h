#pragma once
// TMySharedData: creates or opens a named section of shared memory and maps it into the process.
// Other processes of the same user that open the same name see the same bytes; the component
// provides no lock (the programs that share a section order their access by messages).
//
// The section is a platform::LocalSharedMemory under SectionName: made by this user, readable and
// writable by its owner alone (there are no further security attributes to supply). It lives as long
// as any process holds it open. A section of somebody else's is refused (ESharedDataError "Permission
// denied"). The opener that makes it initialises it through OnInitialize, the memory zeroed; so does
// the opener that finds a section nobody holds any more (left by a program that ended), made anew.
//
// An existing section smaller than DataSize is an error: the view is never larger than the section.
#include <QFlags>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "controls/Errors.h"

namespace platform {
class LocalSharedMemory;
}

namespace controls {

// A section of shared memory could not be made or opened.
class ESharedDataError : public Exception {
public:
    using Exception::Exception;
    // The system's text for an error code (errno), or "API Error: 0x<8 hex digits>" when the
    // system has none.
    static ESharedDataError CreateFromErrorCode(int code);
};

// How the view is mapped: read-only, read-write (acc_Write, acc_AllAccess) or as a private copy
// that the owner may change without touching the section (acc_Copy).
enum class TSharedDataAccess { acc_Read, acc_Write, acc_Copy, acc_AllAccess };
// How the section may be used: sdReadOnly makes every view read-only, sdWriteCopy every writable
// view a private copy.
enum class TSharedDataProtection { sdReadOnly, sdReadWrite, sdWriteCopy };
// Section attributes (image section, no caching); shared memory here has no such attributes, they are
// kept for forms that set them and have no effect.
enum class TSharedDataOption { sdImage = 1, sdNoCache = 2 };
using TSharedDataOptions = QFlags<TSharedDataOption>;

class TMySharedData;
using TSharedDataEvent = std::function<void(TMySharedData* Sender, void* pData)>;

// A named section of shared memory mapped into the process.
class TMySharedData {
public:
    TMySharedData();
    virtual ~TMySharedData();
    TMySharedData(const TMySharedData&) = delete;
    TMySharedData& operator=(const TMySharedData&) = delete;

    bool AutoOpen() const { return autoOpen_; }
    void SetAutoOpen(bool on) { autoOpen_ = on; }
    uint32_t DataSize() const { return dataSize_; }
    void SetDataSize(uint32_t v);
    TSharedDataAccess DesiredAccess() const { return access_; }
    void SetDesiredAccess(TSharedDataAccess a) { access_ = a; }
    const QString& SectionName() const { return sectionName_; }
    void SetSectionName(const QString& name);
    TSharedDataProtection Protection() const { return protection_; }
    void SetProtection(TSharedDataProtection p) { protection_ = p; }
    TSharedDataOptions Options() const { return options_; }
    void SetOptions(TSharedDataOptions o) { options_ = o; }

    // The mapped view while open; nullptr while closed.
    void* Data() const { return data_; }

    void Open();
    void Close();
    // After the owner has set the properties: opens when AutoOpen is set.
    void Loaded();

    TSharedDataEvent OnInitialize;  // only the opener that made (or renewed) the section
    TSharedDataEvent OnAfterOpen;
    TSharedDataEvent OnBeforeClose;  // also when the section is not open
    TSharedDataEvent OnAfterClose;   // with nullptr

protected:
    virtual void DoInitialize();
    virtual void DoAfterOpen();
    virtual void DoBeforeClose();
    virtual void DoAfterClose();

private:
    bool autoOpen_ = false;
    uint32_t dataSize_ = 4096;
    TSharedDataAccess access_ = TSharedDataAccess::acc_AllAccess;
    QString sectionName_;
    TSharedDataProtection protection_ = TSharedDataProtection::sdReadWrite;
    TSharedDataOptions options_;

    std::unique_ptr<platform::LocalSharedMemory> memory_;
    std::unique_ptr<char[]> copy_;  // the private copy of a copy-on-write view
    void* data_ = nullptr;
};

}  // namespace controls

Q_DECLARE_OPERATORS_FOR_FLAGS(controls::TSharedDataOptions)
