#pragma once
// The port options window's logic: picks and tests the COM port and line settings of the command
// layer's serial component.
#include "conelink/CommPortDriver.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace conelink {

class PortOptions {
public:
    // The port list is filled from the ports that can be opened now (or the given list).
    explicit PortOptions(TCommPortDriver& driver);
    PortOptions(TCommPortDriver& driver, std::vector<ComPortItem> ports);

    static const QStringList& baudItems();
    static const QStringList& dataBitsItems();
    static const QStringList& parityItems();
    static const QStringList& handshakeItems();

    const std::vector<ComPortItem>& ports() const { return ports_; }

    // Shows the driver's port and settings in the groups.
    void bindDriver();
    // Applies the chosen port and the four groups to the driver (closing it first and reopening it
    // when it was open).
    void applyPort();
    // "TEST COM": applies and connects.
    bool testPort();
    // "BACK AFTER TEST": disconnects.
    void backAfterTest();
    // Sets the driver's baud rate, data bits, parity and handshaking from the four groups (each group
    // applies its choice as soon as it is made).
    void applyGroups();
    void setDtr(bool on) { driver_.SetDtrLine(on); }
    void setRts(bool on) { driver_.SetRtsLine(on); }

    // The groups' choices (indexes into the item lists above and into ports()).
    int portItem = 0;
    int baudItem = 6;      // 9600
    int dataBitsItem = 3;  // 8
    int parityItem = 0;
    int handshakeItem = 0;

    // What the window shows.
    QString status;
    bool testEnabled = true;
    bool backEnabled = false;

private:
    TCommPortDriver& driver_;
    std::vector<ComPortItem> ports_;
};

}  // namespace conelink
