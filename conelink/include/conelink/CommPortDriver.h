#pragma once
// The serial-port component: one COM port, its line settings, timed sending, and received bytes
// delivered by a polling timer on the owner's thread.
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTimer;

namespace platform {
class SerialDevice;
}

namespace conelink {

// Port numbers: 0 (`pnCustom`: `PortName` is used unchanged) or COM1..COM256.
constexpr int pnCustom = 0;
constexpr int pnCOM1 = 1;
constexpr int pnCOM2 = 2;

enum class TBaudRate {
    brCustom,
    br110,
    br300,
    br600,
    br1200,
    br2400,
    br4800,
    br9600,
    br14400,
    br19200,
    br38400,
    br56000,
    br57600,
    br115200,
    br128000,
    br256000
};
enum class TDataBits { db5BITS, db6BITS, db7BITS, db8BITS };
enum class TStopBits { sb1BITS, sb1HALFBITS, sb2BITS };
enum class TParity { ptNONE, ptODD, ptEVEN, ptMARK, ptSPACE };
enum class THwFlowControl { hfNONE, hfNONERTSON, hfRTSCTS };
enum class TSwFlowControl { sfNONE, sfXONXOFF };
enum class TPacketMode { pmDiscard, pmPass };

// Modem lines of GetModemLines.
enum TModemLine : unsigned { mlCTS = 1, mlDSR = 2, mlRING = 4, mlRLSD = 8 };

// Bit/s of a rate; brCustom gives 0.
uint32_t BaudRateValueOf(TBaudRate rate);
// Milliseconds that `bytes` need on the line at ten bits a character, rounded; 0 for brCustom.
uint32_t PacketTransferTime(TBaudRate rate, uint32_t bytes);

class TCommPortDriver : public QObject {
public:
    // Received bytes; the buffer belongs to the component and is valid during the call only.
    using ReceiveDataEvent = std::function<void(const char* data, uint32_t size)>;
    using ReceivePacketEvent = std::function<void(const char* packet, uint32_t size)>;

    explicit TCommPortDriver(QObject* parent = nullptr);
    ~TCommPortDriver() override;

    // ---- Properties ----
    int Port() const { return port_; }
    // Ignored while open. A number 1..256 also sets PortName to "\\.\COM<n>"; 0 leaves it.
    void setPort(int number);
    const std::string& PortName() const { return portName_; }
    // Ignored while open; sets Port to pnCustom. "COMn" and "\\.\COMn" are resolved through the port
    // map when connecting; any other name is a device path.
    void setPortName(const std::string& name);

    TBaudRate BaudRate() const { return baudRate_; }
    void setBaudRate(TBaudRate rate);
    uint32_t BaudRateValue() const { return baudRateValue_; }
    void setBaudRateValue(uint32_t bitsPerSecond);
    TDataBits DataBits() const { return dataBits_; }
    void setDataBits(TDataBits v);
    TStopBits StopBits() const { return stopBits_; }
    void setStopBits(TStopBits v);
    TParity Parity() const { return parity_; }
    void setParity(TParity v);
    THwFlowControl HwFlow() const { return hwFlow_; }
    void setHwFlow(THwFlowControl v);
    TSwFlowControl SwFlow() const { return swFlow_; }
    void setSwFlow(TSwFlowControl v);

    uint32_t InBufSize() const { return inBufSize_; }
    void setInBufSize(uint32_t size);
    uint32_t OutBufSize() const { return outBufSize_; }
    void setOutBufSize(uint32_t size);
    int16_t PacketSize() const { return packetSize_; }
    void setPacketSize(int16_t size);
    int32_t PacketTimeout() const { return packetTimeout_; }
    void setPacketTimeout(int32_t ms);
    TPacketMode PacketMode() const { return packetMode_; }
    void setPacketMode(TPacketMode m) { packetMode_ = m; }
    uint16_t PollingDelay() const { return pollingDelay_; }
    void setPollingDelay(uint16_t ms);
    bool EnableDTROnOpen() const { return enableDtrOnOpen_; }
    void setEnableDTROnOpen(bool on) { enableDtrOnOpen_ = on; }
    uint16_t OutputTimeout() const { return outputTimeout_; }
    void setOutputTimeout(uint16_t ms) { outputTimeout_ = ms; }
    uint32_t InputTimeout() const { return inputTimeout_; }
    void setInputTimeout(uint32_t ms) { inputTimeout_ = ms; }
    bool CheckLineStatus() const { return checkLineStatus_; }
    void setCheckLineStatus(bool on) { checkLineStatus_ = on; }

    ReceiveDataEvent OnReceiveData;
    ReceivePacketEvent OnReceivePacket;

    // ---- Operations ----
    // True at once when open on a line that has not gone; a lost line is closed and opened anew.
    bool Connect();
    void Disconnect();
    bool Connected() const;
    // The port is open but its line has gone: a hang-up (the cable pulled, the adapter without power),
    // an I/O error, or a write that nothing at all was taken of until its time-out. Nothing is sent
    // on a lost line; it stays lost until the port is closed or connected again.
    bool LineLost() const;
    bool ApplyCommSettings();
    bool PurgeBuffers(bool input, bool output);
    int16_t OutputFreeSpace() const;
    unsigned GetModemLines() const;
    // Sends until every byte went out or nothing more was taken for `timeoutMs`; returns the count
    // sent. While the output is full it waits with the event loop running (windows keep painting);
    // it ends at once when the line has gone.
    uint32_t SendDataTimed(const void* data, uint32_t size, uint32_t timeoutMs);
    uint32_t SendData(const void* data, uint32_t size) { return SendDataTimed(data, size, outputTimeout_); }
    bool SendString(std::string_view text);
    bool SetDtrLine(bool state);
    bool SetRtsLine(bool state);

    // One tick of the receive timer (the timer calls it; tests may too).
    void TimerWndProc();

private:
    void reallocBuffer();

    int port_ = pnCOM2;
    std::string portName_ = "\\\\.\\COM2";
    TBaudRate baudRate_ = TBaudRate::br9600;
    uint32_t baudRateValue_ = 9600;
    TDataBits dataBits_ = TDataBits::db8BITS;
    TStopBits stopBits_ = TStopBits::sb1BITS;
    TParity parity_ = TParity::ptNONE;
    THwFlowControl hwFlow_ = THwFlowControl::hfNONERTSON;
    TSwFlowControl swFlow_ = TSwFlowControl::sfNONE;
    uint32_t inBufSize_ = 2048;
    uint32_t outBufSize_ = 2048;
    int16_t packetSize_ = -1;
    int32_t packetTimeout_ = -1;
    TPacketMode packetMode_ = TPacketMode::pmDiscard;
    uint16_t pollingDelay_ = 50;
    bool enableDtrOnOpen_ = true;
    uint16_t outputTimeout_ = 500;
    uint32_t inputTimeout_ = 200;
    bool checkLineStatus_ = false;

    std::unique_ptr<platform::SerialDevice> device_;
    QTimer* timer_ = nullptr;
    std::vector<char> buffer_;
    int64_t packetStart_ = -1;
    bool inEvent_ = false;
};

// A COM port that can be opened now.
struct ComPortItem {
    std::string name;  // "COM<n>"
    int number = 0;
};
// The COM ports of the port map that can be opened now, ascending. Each is opened exclusively and
// closed again at once; nothing is written to it, and a port another program holds is left out.
std::vector<ComPortItem> ListComPorts();

}  // namespace conelink
