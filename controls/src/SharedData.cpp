/*
 * A named shared memory section owned by this component. The name defaults to the program file
 * name plus ".data"; size and name can change only while the section is closed. Open attaches to
 * or creates the section, copies it into a private buffer for copy access, and runs OnInitialize
 * for a new section and then OnAfterOpen. Close runs OnBeforeClose, detaches and then runs
 * OnAfterClose. Failures are thrown as ESharedDataError.
 */
#include "controls/SharedData.h"

#include "platform/LocalSharedMemory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace controls {

namespace {

QString programFileName() {
    if (QCoreApplication::instance()) return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Without an application object, the name is taken from the /proc/self/exe link.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
}

}  // namespace

ESharedDataError ESharedDataError::CreateFromErrorCode(int code) {
    const QString text = QString::fromStdString(std::system_category().message(code));
    // Empty, unknown or overlong messages (over 1010 characters) become a hex code; e.g. 5 gives
    // "API Error: 0x00000005" and -1 gives 0xFFFFFFFF.
    if (text.isEmpty() || text.startsWith(QLatin1String("Unknown error")) || text.size() + 14 > 1024)
        return ESharedDataError(QStringLiteral("API Error: 0x") +
                                QString::number(static_cast<uint32_t>(code), 16).rightJustified(8, u'0').toUpper());
    return ESharedDataError(text);
}

TMySharedData::TMySharedData() : sectionName_(programFileName() + QStringLiteral(".data")) {}

TMySharedData::~TMySharedData() {
    if (data_) {
        try {
            // Exceptions are swallowed because a destructor must not throw.
            Close();
        } catch (...) {
            // Nothing can be reported from here; the section goes with the process.
        }
    }
}

void TMySharedData::SetDataSize(uint32_t v) {
    if (v == dataSize_) return;
    // An unchanged size is accepted even while open; zero is refused before the open check.
    if (v == 0) throw ESharedDataError(QStringLiteral("%1 is not a valid size").arg(v));
    if (data_)
        throw ESharedDataError(QStringLiteral("The shared data section is currently opened and cannot be resized."));
    dataSize_ = v;
}

void TMySharedData::SetSectionName(const QString& name) {
    if (name == sectionName_) return;
    if (name.isEmpty() || name.contains(u'\\'))
        throw ESharedDataError(u'"' + name + QStringLiteral("\" is not a valid memory object name"));
    if (data_)
        throw ESharedDataError(QStringLiteral("The shared data section is currently open and cannot be renamed."));
    sectionName_ = name;
}

void TMySharedData::Loaded() {
    if (autoOpen_) Open();
}

void TMySharedData::Open() {
    if (data_) throw ESharedDataError(QStringLiteral("Shared data section is already open."));

    // Read access or read-only protection wins over copy; e.g. acc_Copy with sdReadOnly opens
    // read-only.
    const bool readOnly = access_ == TSharedDataAccess::acc_Read || protection_ == TSharedDataProtection::sdReadOnly;
    const bool privateCopy =
        !readOnly && (access_ == TSharedDataAccess::acc_Copy || protection_ == TSharedDataProtection::sdWriteCopy);

    // Open the section of this user's that a running program holds, or make a new one. One of somebody
    // else's is refused; one that nobody holds any more is stale and made anew.
    auto memory = std::make_unique<platform::LocalSharedMemory>(sectionName_);
    // A private copy attaches read-only as well, because its writes go to the copy.
    if (!memory->createOrAttach(dataSize_, readOnly || privateCopy))
        throw ESharedDataError::CreateFromErrorCode(memory->errorCode());
    const bool created = memory->created();

    // A view of DataSize bytes needs a section at least that large.
    if (memory->size() < dataSize_) throw ESharedDataError::CreateFromErrorCode(EINVAL);

    if (privateCopy) {
        copy_ = std::make_unique<char[]>(dataSize_);
        // The copy is a snapshot taken at open: writes by others are not seen, and this process's
        // writes stay local.
        std::memcpy(copy_.get(), memory->data(), dataSize_);
        data_ = copy_.get();
    } else {
        data_ = memory->data();
    }
    memory_ = std::move(memory);

    // A failure in the owner's handlers leaves the component closed.
    try {
        // OnInitialize runs only for a section this call created; attaching to an existing one
        // skips it.
        if (created) DoInitialize();
        DoAfterOpen();
    } catch (...) {
        data_ = nullptr;
        copy_.reset();
        memory_.reset();  // detaches
        throw;
    }
}

void TMySharedData::Close() {
    // OnBeforeClose runs before the open check, so it also fires on a closed component, with a
    // null data pointer.
    DoBeforeClose();
    if (!data_) throw ESharedDataError(QStringLiteral("Shared data section is already closed."));
    // If detaching fails, the component stays open with data_ still set.
    if (!memory_->detach()) throw ESharedDataError::CreateFromErrorCode(memory_->errorCode());
    data_ = nullptr;
    copy_.reset();
    memory_.reset();
    DoAfterClose();
}

void TMySharedData::DoInitialize() {
    if (OnInitialize) OnInitialize(this, data_);
}

void TMySharedData::DoAfterOpen() {
    if (OnAfterOpen) OnAfterOpen(this, data_);
}

void TMySharedData::DoBeforeClose() {
    if (OnBeforeClose) OnBeforeClose(this, data_);
}

void TMySharedData::DoAfterClose() {
    if (OnAfterClose) OnAfterClose(this, nullptr);
}

}  // namespace controls
