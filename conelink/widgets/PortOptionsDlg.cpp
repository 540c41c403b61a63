/*
 * TCOMOptions is a dialog over a port-options logic object built on a TCommPortDriver; its
 * captions come from slots of the LfCOMOPT text table through lng. The combo boxes hold indices
 * that fromControls copies into logic_'s Item fields before each action. Choosing a port or
 * pressing OK applies the port, a line-group choice applies the groups at once, and Test and Back
 * run the logic's test steps. After most of these, refresh copies logic_'s status and button
 * enables back. The DTR and RTS buttons set those lines directly. ShowComOptions runs the dialog
 * modally.
 */
#include "conelink/widgets/PortOptionsDlg.h"

#include "conelink/LinkTexts.h"
#include "lang/Text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace conelink {

namespace {
using lang::lng;
namespace T = conelink::texts;
}  // namespace

TCOMOptions::TCOMOptions(TCommPortDriver& driver, QWidget* parent) : QDialog(parent), logic_(driver) {
    setObjectName(QStringLiteral("COMOptions"));
    setWindowTitle(lng(T::LfCOMOPT[0]));
    auto* root = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    port_ = new QComboBox(this);
    port_->setObjectName(QStringLiteral("ComPortRG"));
    // Items are added in the order of logic_.ports(), so portItem is an index into that list.
    for (const ComPortItem& p : logic_.ports()) port_->addItem(QString::fromStdString(p.name));
    baud_ = new QComboBox(this);
    baud_->addItems(PortOptions::baudItems());
    bits_ = new QComboBox(this);
    bits_->addItems(PortOptions::dataBitsItems());
    parity_ = new QComboBox(this);
    // A combo's index is what logic_ receives, so the order of these items must stay in step with
    // what logic_ takes each index to mean.
    parity_->addItems(
        {lng(T::LfCOMOPT[5]), lng(T::LfCOMOPT[6]), lng(T::LfCOMOPT[7]), lng(T::LfCOMOPT[8]), lng(T::LfCOMOPT[9])});
    handshake_ = new QComboBox(this);
    handshake_->addItems({lng(T::LfCOMOPT[11]), lng(T::LfCOMOPT[12]), lng(T::LfCOMOPT[13]), lng(T::LfCOMOPT[14])});
    baud_->setObjectName(QStringLiteral("BaudRateRG"));
    bits_->setObjectName(QStringLiteral("DataBitsRG"));
    parity_->setObjectName(QStringLiteral("ParityRG"));
    handshake_->setObjectName(QStringLiteral("HandshakingRG"));
    // trimmed removes whitespace around the table's label texts.
    f->addRow(lng(T::LfCOMOPT[1]).trimmed(), port_);
    f->addRow(lng(T::LfCOMOPT[2]).trimmed(), baud_);
    f->addRow(lng(T::LfCOMOPT[3]).trimmed(), bits_);
    f->addRow(lng(T::LfCOMOPT[4]).trimmed(), parity_);
    f->addRow(lng(T::LfCOMOPT[10]).trimmed(), handshake_);
    root->addLayout(f);
    status_ = new QLabel(this);
    root->addWidget(status_);
    auto* row = new QHBoxLayout;
    test_ = new QPushButton(lng(T::LfCOMOPT[23]), this);
    back_ = new QPushButton(lng(T::LfCOMOPT[24]), this);
    row->addWidget(test_);
    row->addWidget(back_);
    root->addLayout(row);
    root->addWidget(new QLabel(lng(T::LfCOMOPT[20]), this));
    root->addWidget(new QLabel(lng(T::LfCOMOPT[21]), this));
    auto* lines = new QHBoxLayout;
    // Slots 16 to 19 map to DTR on, DTR off, RTS on, RTS off: slot 17 gives setDtr(false) and slot
    // 19 gives setRts(false). slot is captured by value, so each button keeps its own.
    for (int slot = 16; slot <= 19; ++slot) {
        auto* b = new QPushButton(lng(T::LfCOMOPT[slot]), this);
        lines->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, slot] {
            if (slot <= 17)
                logic_.setDtr(slot == 16);
            else
                logic_.setRts(slot == 18);
        });
    }
    root->addLayout(lines);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* quit = new QPushButton(lng(T::LfCOMOPT[22]), this);
    quit->setObjectName(QStringLiteral("QuitBtn"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ok);
    bottom->addWidget(quit);
    root->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, [this] {
        fromControls();
        logic_.applyPort();
        refresh();
    });
    connect(port_, &QComboBox::activated, this, [this] {
        fromControls();
        logic_.applyPort();
        refresh();
    });
    // A choice in one of the line groups goes to the driver at once (Quit keeps it).
    for (QComboBox* group : {baud_, bits_, parity_, handshake_}) {
        // Unlike OK and the port choice, these calls are not followed by refresh, so the status
        // text is left as it was.
        connect(group, &QComboBox::activated, this, [this] {
            fromControls();
            logic_.applyGroups();
        });
    }
    connect(test_, &QPushButton::clicked, this, [this] {
        fromControls();
        logic_.testPort();
        refresh();
    });
    connect(back_, &QPushButton::clicked, this, [this] {
        logic_.backAfterTest();
        refresh();
    });
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);
    // Controls are set from logic_'s indices only after bindDriver, so they show what it leaves
    // there; setCurrentIndex does not emit activated, so this step applies nothing to the driver.
    logic_.bindDriver();
    port_->setCurrentIndex(logic_.portItem);
    baud_->setCurrentIndex(logic_.baudItem);
    bits_->setCurrentIndex(logic_.dataBitsItem);
    parity_->setCurrentIndex(logic_.parityItem);
    handshake_->setCurrentIndex(logic_.handshakeItem);
    refresh();
}

void TCOMOptions::fromControls() {
    logic_.portItem = port_->currentIndex();
    logic_.baudItem = baud_->currentIndex();
    logic_.dataBitsItem = bits_->currentIndex();
    logic_.parityItem = parity_->currentIndex();
    logic_.handshakeItem = handshake_->currentIndex();
}

// Test and Back are enabled only as logic_ says.
void TCOMOptions::refresh() {
    status_->setText(logic_.status);
    test_->setEnabled(logic_.testEnabled);
    back_->setEnabled(logic_.backEnabled);
}

void ShowComOptions(TCommPortDriver& driver, QWidget* parent) {
    TCOMOptions d(driver, parent);
    d.exec();
}

}  // namespace conelink
