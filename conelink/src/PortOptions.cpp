/*
 * Translates between the driver's serial settings and the list indexes of a port options dialog,
 * and drives the dialog's status text and its test and back buttons. bindDriver reads the driver
 * into the index fields. applyGroups writes baud, data bits, parity and handshake back. applyPort
 * also sets the port number, closing and reopening an open port around the change. testPort
 * applies the settings and then connects; backAfterTest disconnects and restores the idle status.
 */
#include "conelink/PortOptions.h"

#include "conelink/LinkTexts.h"
#include "lang/Text.h"

namespace conelink {

namespace {
// The order matches baudItems, so one index selects the same rate in both lists; the literal 12 in
// bindDriver and applyGroups is this table's length.
constexpr TBaudRate kRates[] = {TBaudRate::br110,   TBaudRate::br300,   TBaudRate::br600,   TBaudRate::br1200,
                                TBaudRate::br2400,  TBaudRate::br4800,  TBaudRate::br9600,  TBaudRate::br14400,
                                TBaudRate::br19200, TBaudRate::br38400, TBaudRate::br57600, TBaudRate::br115200};
}  // namespace

PortOptions::PortOptions(TCommPortDriver& driver) : PortOptions(driver, ListComPorts()) {}

PortOptions::PortOptions(TCommPortDriver& driver, std::vector<ComPortItem> ports)
    : driver_(driver), ports_(std::move(ports)) {
    status = lang::lng(texts::LuCOMOPT[3]);
}

const QStringList& PortOptions::baudItems() {
    static const QStringList items{"110",  "300",   "600",   "1200",  "2400",  "4800",
                                   "9600", "14400", "19200", "38400", "57600", "115200"};
    return items;
}
const QStringList& PortOptions::dataBitsItems() {
    static const QStringList items{"5", "6", "7", "8"};
    return items;
}
const QStringList& PortOptions::parityItems() {
    static const QStringList items{"none", "odd", "even", "mark", "space"};
    return items;
}
const QStringList& PortOptions::handshakeItems() {
    static const QStringList items{"none", "RTS/CTS", "XON/XOFF", "RTS/CTS + XON/XOFF"};
    return items;
}

void PortOptions::bindDriver() {
    portItem = 0;
    // If the driver's port is not listed, portItem stays 0; if a number appears twice, the last
    // match wins.
    for (std::size_t i = 0; i < ports_.size(); ++i)
        if (ports_[i].number == driver_.Port()) portItem = static_cast<int>(i);
    const auto hw = driver_.HwFlow();
    const auto sw = driver_.SwFlow();
    // Any other combination, including both off, leaves handshakeItem at its current value.
    if (hw == THwFlowControl::hfRTSCTS && sw == TSwFlowControl::sfNONE)
        handshakeItem = 1;
    else if (hw == THwFlowControl::hfNONE && sw == TSwFlowControl::sfXONXOFF)
        handshakeItem = 2;
    else if (hw == THwFlowControl::hfRTSCTS && sw == TSwFlowControl::sfXONXOFF)
        handshakeItem = 3;
    // A rate missing from kRates leaves baudItem unchanged.
    for (int i = 0; i < 12; ++i)
        if (kRates[i] == driver_.BaudRate()) baudItem = i;
    // The enum's underlying value is used directly as the list index, so the list orders must
    // follow the enum orders.
    dataBitsItem = static_cast<int>(driver_.DataBits());
    parityItem = static_cast<int>(driver_.Parity());
}

void PortOptions::applyGroups() {
    // An index outside its list's range leaves that driver setting untouched.
    if (baudItem >= 0 && baudItem < 12) driver_.setBaudRate(kRates[baudItem]);
    if (dataBitsItem >= 0 && dataBitsItem < 4) driver_.setDataBits(static_cast<TDataBits>(dataBitsItem));
    if (parityItem >= 0 && parityItem < 5) driver_.setParity(static_cast<TParity>(parityItem));
    // Any index other than 1 to 3, including -1, turns both hardware and software flow control
    // off.
    switch (handshakeItem) {
    case 1:
        driver_.setHwFlow(THwFlowControl::hfRTSCTS);
        driver_.setSwFlow(TSwFlowControl::sfNONE);
        break;
    case 2:
        driver_.setHwFlow(THwFlowControl::hfNONE);
        driver_.setSwFlow(TSwFlowControl::sfXONXOFF);
        break;
    case 3:
        driver_.setHwFlow(THwFlowControl::hfRTSCTS);
        driver_.setSwFlow(TSwFlowControl::sfXONXOFF);
        break;
    default:
        driver_.setHwFlow(THwFlowControl::hfNONE);
        driver_.setSwFlow(TSwFlowControl::sfNONE);
        break;
    }
}

void PortOptions::applyPort() {
    const bool wasOpen = driver_.Connected();
    // Settings are applied while the port is closed; the port is reopened only if it was open
    // before, and the result updates the status and buttons.
    if (wasOpen) driver_.Disconnect();
    if (portItem >= 0 && portItem < static_cast<int>(ports_.size()))
        driver_.setPort(ports_[static_cast<std::size_t>(portItem)].number);
    applyGroups();
    if (wasOpen) {
        const bool ok = driver_.Connect();
        status = lang::lng(texts::LuCOMOPT[ok ? 1 : 2]);
        testEnabled = !ok;
        backEnabled = ok;
    }
}

bool PortOptions::testPort() {
    applyPort();
    // An already open port is kept rather than connected a second time.
    const bool ok = driver_.Connected() || driver_.Connect();
    status = lang::lng(texts::LuCOMOPT[ok ? 1 : 2]);
    testEnabled = !ok;
    backEnabled = ok;
    return ok;
}

void PortOptions::backAfterTest() {
    status = lang::lng(texts::LuCOMOPT[3]);
    driver_.Disconnect();
    testEnabled = true;
    backEnabled = false;
}

}  // namespace conelink
