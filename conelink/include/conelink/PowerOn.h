#pragma once
// Power-on synchronisation: a cone that records into its own memory (and is not a USB cone) is paired
// with the test when it is switched on. The interface streams power-on lines ("@", step counter, half
// the probe serial); when three equal serials were read, the stream is stopped and the port handed back
// to the command layer. Then the count-down runs for the time the cone needs before it measures.
#include "conelink/CommPortDriver.h"
#include "conelink/ConeSession.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

namespace conelink {

class TCOMForm;
class TPowerOnFrm;

// What the operator sees: the power-on window (label and Abort button, which calls AbortBtnClick).
// `runPowerOn` shows it modally (the Abort button usable) and returns when the form has closed
// (TPowerOnFrm::onClosed is called then). Without a presenter the form waits unseen.
class PowerOnPresenter {
public:
    virtual ~PowerOnPresenter() = default;
    virtual void runPowerOn(TPowerOnFrm* form) = 0;
};

class TPowerOnFrm : public QObject {
public:
    enum class ModalResult { None, Ok, Abort };
    static constexpr uint32_t kCountDownColour = 0x808000;  // teal

    // `comForm`: the command layer whose port this window borrows; `presenter`: the window that shows
    // it (null: the form waits unseen).
    TPowerOnFrm(TCOMForm& comForm, PowerOnPresenter* presenter, QObject* parent = nullptr);
    ~TPowerOnFrm() override;

    TCommPortDriver RSDrv;

    // Shows the window until the serial is confirmed or the user aborts; returns the result (Abort
    // keeps the number 3 that callers compare with).
    ModalResult ShowModal();

    void FormShow();
    void RSDrvReceiveData(const char* data, uint32_t size);
    // True when the window may close: the serial has 8 characters or the user aborted.
    bool FormCloseQuery() const;
    void AbortBtnClick();
    // Asks the window to close (refused by FormCloseQuery); true when it closes.
    bool Close();
    bool closed() const { return closed_; }
    // Called once when the form closes (the window ends its modal loop).
    std::function<void()> onClosed;

    // The probe serial ("RN"), 8 characters when found.
    std::string serial() const;
    bool aborted() const { return aborted_; }
    ModalResult modalResult() const { return result_; }
    // The count-down the recording window then shows: step count x 375 + 375 ms.
    int64_t countDownMs() const;

    static QString labelText();  // "Connect the probe with transmitter" / "and press firmly ..."

private:
    void log(const std::string& message);
    void handBack();

    TCOMForm& comForm_;
    PowerOnPresenter* presenter_;
    std::string partial_;
    bool aborted_ = false;
    bool closed_ = false;
    ModalResult result_ = ModalResult::None;
};

}  // namespace conelink
