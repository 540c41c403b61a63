// The cone choice dialog: its list, the kind of the chosen cone, the transmission and what OK writes.
#include "conedb_test_support.h"

#include "../../../conedb/tests/DamagedFile.h"

#include "recording/ConeChoice.h"
#include "recording/CptWriter.h"
#include "recording/widgets/ConeChoiceDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QApplication>

namespace recording::conedbtesting {
namespace {

// makeCones builds the live database with the given cones in use and keeps their ids in ids, in
// the given order.
class ChoiceFixture : public ConeDbFixture {
protected:
    // Cones in use, in this order, plus one deleted cone between them.
    void makeCones(const std::vector<conedb::Cone>& cones) {
        std::vector<conedb::Cone> all = cones;
        // The extra cone "Deleted" (serial 999) goes second, or first when the list is empty. It
        // is then deleted through the data module, whose tables must be open for that, and its id
        // is removed. For cones {A, B} the rows are A, Deleted, B, and ids ends as {id of A, id of
        // B}, so ids[i] matches cones[i].
        all.insert(all.begin() + (all.empty() ? 0 : 1), cone(QStringLiteral("Deleted"), 999));
        ids = makeDatabase(conedb::databasePath(), all);
        ASSERT_TRUE(dm().OpenConeTables());
        ASSERT_TRUE(dm().db().deleteCone(ids.at(1)));
        ids.erase(ids.begin() + 1);
    }
    std::vector<int> ids;
};

// A damaged page of the cone table or of the synchronisations: the cone choice and the look-up of the
// memory wizard say "Database error" with the file and SQLite's reason, and neither passes the
// damage off as "no such cone" or "no synchronisation".
TEST_F(ChoiceFixture, DamagedPagesAreReportedNotTakenForMissingRows) {
    std::vector<conedb::Cone> cones;
    // Twelve cones of type "21" are made; the first, serial 100, gets sixty synchronisations at
    // successive date values.
    for (int i = 0; i < 12; ++i) cones.push_back(cone(QStringLiteral("Cone %1").arg(i), 100 + i, QStringLiteral("21")));
    makeCones(cones);
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(dm().db().addSynchronization(ids[0], 45001.0 + i, 2.0));
    const QString live = conedb::databasePath();
    // This is the expected start of the message: "Database error !!", a carriage return, the file
    // path in native separators, and another carriage return.
    const QString expected = QStringLiteral("Database error !!\r") + QDir::toNativeSeparators(live) + QLatin1Char('\r');
    double difference = 0, syncDate = 0, interval = 0;
    // The look-up is run on the sound file first, so its later failure comes from the damage
    // alone.
    ASSERT_TRUE(dm().FindSynchronization(100, difference, syncDate, interval, 45010.5, 45010.2));

    // The tables are closed while the file is damaged and opened again afterwards, so the data
    // module reads the damaged page.
    dm().CloseConeTables();
    conedb::testing::damageTablePage(live, "cone_4");
    ASSERT_TRUE(dm().OpenConeTables());
    // The look-up fails, and the data module's last error holds SQLite's "malformed" reason rather
    // than an empty result.
    EXPECT_FALSE(dm().FindSynchronization(100, difference, syncDate, interval, 45010.5, 45010.2));
    EXPECT_TRUE(dm().lastError().contains(QStringLiteral("malformed"))) << dm().lastError().toStdString();

    dm().CloseConeTables();
    conedb::testing::damageTablePage(live, "cone");
    ASSERT_TRUE(dm().OpenConeTables());
    // Building the choice on a damaged cone table shows one message naming the file and the
    // reason, lists nothing, and leaves OK off.
    ConeChoice choice(dm(), state().cone, state().session);
    choice.FormCreate();
    ASSERT_EQ(prompter.shown.size(), 1u) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompter.shown[0].text.startsWith(expected)) << prompter.shown[0].text.toStdString();
    EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("malformed"))) << prompter.shown[0].text.toStdString();
    EXPECT_TRUE(choice.items().empty());
    EXPECT_FALSE(choice.okEnabled());
}

// New stops at the database error: no "Probe characteristics" dialog opens with an empty list.
TEST_F(ChoiceFixture, AConeTableThatCannotBeReadOpensNoDialog) {
    std::vector<conedb::Cone> cones;
    for (int i = 0; i < 12; ++i) cones.push_back(cone(QStringLiteral("Cone %1").arg(i), 100 + i, QStringLiteral("30")));
    makeCones(cones);
    state().cone.LastConeIndex = 0;
    // A readable table: the dialog opens (and is closed here with Cancel).
    QStringList opened;
    // Every 10 ms the timer looks for the open modal dialog, records its title with its cone count
    // and cancels it, so the modal call returns.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (auto* dlg = qobject_cast<TConeParDlg*>(QApplication::activeModalWidget())) {
            opened << dlg->windowTitle() + QStringLiteral(" with %1 cone(s)").arg(dlg->CName->count());
            dlg->reject();
        }
    });
    closer.start(10);
    // The call returns false because the dialog was cancelled, but the dialog did open with all
    // twelve cones.
    EXPECT_FALSE(ShowConeParameters(dm(), state().cone, state().session));
    EXPECT_EQ(opened, QStringList{QStringLiteral("Probe characteristics with 12 cone(s)")});

    opened.clear();
    dm().CloseConeTables();
    conedb::testing::damageTablePage(conedb::databasePath(), "cone");
    ASSERT_TRUE(dm().OpenConeTables());
    // With the cone table damaged, the call returns false before any dialog opens: the timer
    // records nothing and only the database error is shown.
    EXPECT_FALSE(ShowConeParameters(dm(), state().cone, state().session));
    EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(prompter.shown.size(), 1u) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("Database error !!"))) << prompter.shown[0].text.toStdString();
    EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("malformed"))) << prompter.shown[0].text.toStdString();
}

TEST_F(ChoiceFixture, KindsTransmissionsAndWhatOkWrites) {
    // Each row is one cone type with one transmission. closes says whether OK accepts, and
    // memoryOnlyEnabled whether transmission 2 is offered. transmissionMode, coneType, usbCone and
    // hasMemory are what the state should hold after OK. Example: type "21" over USB with cable
    // reads "ORVA with memory" and gives mode 0, cone type 2, and a USB cone with memory. Type
    // "10" with memory only stays open, since that transmission is not offered for it.
    struct Case {
        const char* type;
        bool usb;
        int button;  // transmission chosen: 0 cable, 1 wireless, 2 memory only, -1 none
        bool closes;
        const char* kindText;
        bool memoryOnlyEnabled;
        int transmissionMode;
        int coneType;  // after OK; the search left 1 (interface)
        bool usbCone;
        uint8_t hasMemory;
    };
    const Case cases[] = {
        {"21", true, 0, true, "ORVA with memory", true, 0, 2, true, 1},
        {"20", true, 1, true, "ORVA without memory", true, 2, 3, true, 0},
        {"11", false, 1, true, "Classic with memory", false, 1, 1, false, 1},
        {"10", false, 2, false, "Classic without memory", false, 3, 1, false, 0},
        {"31", false, 1, true, "Cable cone with memory", true, 2, 1, false, 1},
        {"31", false, 2, true, "Cable cone with memory", true, 2, 1, false, 1},
        {"40", false, -1, true, "Mechanical cone", true, 3, 4, false, 0},
        {"10", false, -1, false, "Classic without memory", false, 3, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " button " + std::to_string(c.button));
        // Each row gets a fresh state and database, so no row inherits an earlier row's choice.
        state() = LoggerState();
        dm().CloseConeTables();
        conedb::Cone k = cone(QStringLiteral("K"), 123, QString::fromLatin1(c.type));
        k.usbCone = c.usb;
        // This marker value is read back as PRSF and, for a type starting with '4', as the total
        // force scaling.
        k.prsf = 4321;
        makeCones({k});
        state().session.ConeSearchResult.ConeType = conelink::ConeTypeInterface;
        state().cone.LastConeIndex = 0;
        state().cone.MemoryOnly = false;
        // This is set to the opposite of the cone's own flag, so the check below shows OK
        // overwriting it.
        state().cone.UsbCone = !c.usb;  // left from an earlier choice
        prompter.shown.clear();

        ConeChoice choice(dm(), state().cone, state().session);
        choice.FormCreate();
        // The last choice, 0, selects the only cone in use.
        ASSERT_EQ(choice.selectedIndex(), 0);
        EXPECT_EQ(choice.kindText(), QString::fromLatin1(c.kindText));
        EXPECT_EQ(choice.transmissionEnabled(2), c.memoryOnlyEnabled);
        EXPECT_TRUE(choice.okEnabled());
        choice.setCheckedTransmission(c.button);
        // The rows that stay open still expect transmission mode 3 in the session.
        EXPECT_EQ(choice.OKBtnClick(), c.closes);
        EXPECT_EQ(state().session.TransmissionMode, c.transmissionMode);
        if (!c.closes) {
            EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Please set transmission mode")});
            EXPECT_EQ(state().session.ConeSearchResult.ConeId, -1) << "nothing is copied while the dialog stays open";
            continue;
        }
        EXPECT_TRUE(prompter.shown.empty());
        // From here on, only rows that OK accepted are checked: the search result is filled from
        // the chosen cone.
        const conelink::TConeSearchResult& r = state().session.ConeSearchResult;
        EXPECT_EQ(r.ConeType, c.coneType);
        EXPECT_EQ(r.UsbCone, c.usbCone);
        EXPECT_EQ(state().cone.UsbCone, c.usbCone) << "the decoder's record form follows the chosen cone";
        EXPECT_EQ(r.ConeId, ids[0]);
        EXPECT_EQ(r.ConfirmedSerial, 123);
        EXPECT_EQ(dm().currentConeId, ids[0]);
        // The cone name written is the cone's serial as text.
        EXPECT_EQ(state().cone.ConeParams.ConeName, "123");
        EXPECT_EQ(state().cone.ConeParams.HasMemory, c.hasMemory);
        EXPECT_EQ(state().cone.ConeParams.PRSF, 4321.0);
        EXPECT_EQ(state().cone.MemoryOnly, c.button == 2);
        // Total force is on only for a type code starting with '4'.
        EXPECT_EQ(state().session.TotalForceEnabled, c.type[0] == '4');
        if (c.type[0] == '4') {
            EXPECT_EQ(state().session.TotalForceScaling, 4321.0);
        }
        // With no transmission chosen, the stored transmission type is not checked.
        if (c.button >= 0) {
            EXPECT_EQ(state().cone.ConeTransmissionType, c.button);
        }
    }
}

TEST_F(ChoiceFixture, TheListShowsTheConesInUseAndPicksTheOneFoundOnThePorts) {
    // Items read "Serial: n; cone name: name", with 0 for a cone without a serial; the deleted
    // cone is not listed.
    makeCones({cone(QStringLiteral("A"), 5), cone(QStringLiteral("NoSerial"), std::nullopt),
               cone(QStringLiteral("Orva"), 77, QStringLiteral("21"))});
    const QStringList expected = {QStringLiteral("Serial: 5; cone name: A"),
                                  QStringLiteral("Serial: 0; cone name: NoSerial"),
                                  QStringLiteral("Serial: 77; cone name: Orva")};
    auto texts = [](const ConeChoice& choice) {
        QStringList l;
        for (const ConeChoice::Item& item : choice.items()) l << item.text;
        return l;
    };

    // The USB cone found on the ports is chosen, whatever was chosen last time.
    state().session.ConeSearchResult.Serial = 77;
    state().session.ConeSearchResult.ConeType = conelink::ConeTypeUsbMemory;
    state().cone.LastConeIndex = 0;
    EXPECT_TRUE(CheckFoundConeInDatabase(dm(), state().session));
    {
        ConeChoice choice(dm(), state().cone, state().session);
        choice.FormCreate();
        EXPECT_EQ(texts(choice), expected);
        EXPECT_EQ(choice.selectedIndex(), 2);
        EXPECT_EQ(state().cone.LastConeIndex, 2);
    }

    // Without such a cone, the last choice; a cone without a serial goes by its name.
    state().session.ConeSearchResult = conelink::TConeSearchResult{};
    state().cone.LastConeIndex = 1;
    state().cone.ConeTransmissionType = 0;
    {
        ConeChoice choice(dm(), state().cone, state().session);
        choice.FormCreate();
        EXPECT_EQ(choice.selectedIndex(), 1);
        EXPECT_EQ(choice.checkedTransmission(), 0);
        ASSERT_TRUE(choice.OKBtnClick());
        EXPECT_EQ(state().cone.ConeParams.ConeName, "NoSerial");
        EXPECT_EQ(state().session.ConeSearchResult.ConfirmedSerial, 0);
    }

    // A last choice beyond the list selects nothing, and OK stays off until a cone is chosen.
    state().cone.LastConeIndex = 7;
    {
        ConeChoice choice(dm(), state().cone, state().session);
        choice.FormCreate();
        EXPECT_EQ(choice.selectedIndex(), -1);
        EXPECT_FALSE(choice.okEnabled());
        EXPECT_FALSE(choice.OKBtnClick());
        choice.CNameChange(0);
        EXPECT_TRUE(choice.okEnabled());
    }
    EXPECT_TRUE(prompter.shown.empty());

    // A USB cone found on the ports that is not in use in the database.
    state().session.ConeSearchResult.Serial = 999;
    state().session.ConeSearchResult.ConeType = conelink::ConeTypeUsbNoMemory;
    EXPECT_FALSE(CheckFoundConeInDatabase(dm(), state().session));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Add cone to database to continue")});
    prompter.shown.clear();
    {
        ConeChoice choice(dm(), state().cone, state().session);
        choice.FormCreate();
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Cone not found in database. Add this cone first")});
        EXPECT_FALSE(choice.okEnabled());
    }
}

// A cable cone with memory recording into memory only, chosen without a cone search: its test file
// names it by its serial, which the memory read-out matches against the cone's dump.
TEST_F(ChoiceFixture, AConeChosenWithoutASearchIsNamedInTheTestFile) {
    // This is a cable cone of type "31", serial 4711, set to memory only. The search serial stays
    // 0, while the confirmed serial 4711 appears as CSN in the test file's cone line.
    makeCones({cone(QStringLiteral("Cable"), 4711, QStringLiteral("31"))});
    state().session.ConeSearchResult = conelink::TConeSearchResult{};
    state().cone.LastConeIndex = 0;
    ConeChoice choice(dm(), state().cone, state().session);
    choice.FormCreate();
    choice.setCheckedTransmission(2);
    ASSERT_TRUE(choice.OKBtnClick());
    ASSERT_TRUE(state().cone.MemoryOnly);
    EXPECT_EQ(state().session.ConeSearchResult.Serial, 0);
    EXPECT_EQ(state().session.ConeSearchResult.ConfirmedSerial, 4711);
    CptWriter w(state().test, state().measurements, state().flags, state().cone, state().session);
    EXPECT_EQ(w.coneLine(), "RN=,CA=88706,CB=-0.9798,CSN=4711");
}

TEST_F(ChoiceFixture, BadTypeCodesAndTheDistanceColour) {
    // "2" is one digit and "-1" has a sign. The first is refused silently when the choice is
    // created, with OK off; the second is reported when selected.
    conedb::Cone shortType = cone(QStringLiteral("Short"), 1, QStringLiteral("2"));
    conedb::Cone signedType = cone(QStringLiteral("Signed"), 2, QStringLiteral("-1"));
    conedb::Cone worn = cone(QStringLiteral("Worn"), 3);
    worn.sdsnk = 0.0;
    conedb::Cone fresh = cone(QStringLiteral("Fresh"), 4);
    fresh.sdsnk = 0.5;
    makeCones({shortType, signedType, worn, fresh});
    state().cone.LastConeIndex = 0;
    ConeChoice choice(dm(), state().cone, state().session);
    choice.FormCreate();
    EXPECT_FALSE(choice.okEnabled()) << "a type code that is not two digits";
    EXPECT_TRUE(prompter.shown.empty());

    choice.CNameChange(1);
    EXPECT_EQ(shownTexts(),
              QStringList{QStringLiteral("Error in cone database record. Please contact with software vendor.")});

    // "Worn", with 0.0 distance to the next calibration, is shown red; "Fresh", with 0.5, is not.
    choice.CNameChange(2);
    EXPECT_TRUE(choice.distanceRed());
    choice.CNameChange(3);
    EXPECT_FALSE(choice.distanceRed());
    EXPECT_EQ(choice.distanceToNextCalibration(), 0.5);
}

TEST_F(ChoiceFixture, AnElectricConeAfterAMechanicalOneIsNotTakenForMechanical) {
    // A mechanical cone (type "40") needs no transmission and sets the mechanical cone type.
    // Switching to the classic cone in a new dialog must not keep that type: OK needs a
    // transmission and then gives the interface type with the classic cone's id.
    makeCones({cone(QStringLiteral("Mech"), 9999, QStringLiteral("40")), cone(QStringLiteral("Classic"), 12)});
    state().cone.LastConeIndex = 0;
    {
        ConeChoice choice(dm(), state().cone, state().session);
        choice.FormCreate();
        ASSERT_TRUE(choice.OKBtnClick());
        EXPECT_EQ(state().session.ConeSearchResult.ConeType, conelink::ConeTypeMechanical);
    }
    {
        ConeChoice choice(dm(), state().cone, state().session);
        choice.FormCreate();
        choice.CNameChange(1);
        EXPECT_FALSE(choice.OKBtnClick()) << "an electric cone needs a transmission";
        choice.setCheckedTransmission(0);
        ASSERT_TRUE(choice.OKBtnClick());
        EXPECT_EQ(state().session.ConeSearchResult.ConeType, conelink::ConeTypeInterface);
        EXPECT_EQ(state().session.ConeSearchResult.ConeId, ids[1]);
    }
}

TEST_F(ChoiceFixture, ACableConeAfterAUsbConeSearchTalksThroughTheInterface) {
    makeCones({cone(QStringLiteral("Classic"), 12)});
    state().cone.LastConeIndex = 0;
    // A USB cone type left in the search result is replaced by the interface type, and the USB
    // flag cleared, when a classic cone is chosen over cable.
    for (int left : {conelink::ConeTypeUsbMemory, conelink::ConeTypeUsbNoMemory}) {
        state().session.ConeSearchResult.ConeType = left;  // left behind by a clock synchronisation's search
        ConeChoice choice(dm(), state().cone, state().session);
        choice.FormCreate();
        choice.setCheckedTransmission(0);
        ASSERT_TRUE(choice.OKBtnClick());
        EXPECT_EQ(state().session.ConeSearchResult.ConeType, conelink::ConeTypeInterface) << left;
        EXPECT_FALSE(state().session.ConeSearchResult.UsbCone);
    }
}

TEST_F(ChoiceFixture, TheDialogShowsTheListAndGivesTheChosenCone) {
    conedb::Cone classic = cone(QStringLiteral("Classic"), 12, QStringLiteral("11"));
    // A negative distance (-3.5) is shown red, and 0.75 is read back in the A field.
    classic.sdsnk = -3.5;
    classic.a = 0.75;
    makeCones({classic, cone(QStringLiteral("Orva"), 77, QStringLiteral("21")),
               cone(QStringLiteral("Mech"), 9999, QStringLiteral("40"))});
    state().cone.LastConeIndex = 0;
    state().cone.ConeTransmissionType = 2;  // memory only: not offered for a classic cone

    TConeParDlg dialog(dm(), state().cone, state().session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Probe characteristics"));
    ASSERT_EQ(dialog.CName->count(), 3);
    EXPECT_EQ(dialog.CName->itemText(1), QStringLiteral("Serial: 77; cone name: Orva"));
    EXPECT_EQ(dialog.CName->currentIndex(), 0);
    EXPECT_EQ(dialog.ConTE->text(), QStringLiteral("Classic with memory"));
    // Memory only (TR3) is neither offered nor left checked for the classic cone, although it was
    // the stored transmission.
    EXPECT_FALSE(dialog.TR3->isEnabled());
    EXPECT_FALSE(dialog.TR3->isChecked());
    EXPECT_EQ(dialog.DTNC->text(), QStringLiteral("-3.5"));
    EXPECT_EQ(dialog.DTNC->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("A"))->text(), QStringLiteral("0.75"));

    // The mechanical cone hides the transmission.
    dialog.CName->setCurrentIndex(2);
    EXPECT_TRUE(dialog.frMechanicalCone1->isVisible());
    EXPECT_FALSE(dialog.frElectricCones1->isVisible());
    EXPECT_FALSE(dialog.TR1->isVisible());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("PRSF_M"))->text(), QStringLiteral("3500"));

    // The ORVA cone over wireless.
    dialog.CName->setCurrentIndex(1);
    EXPECT_TRUE(dialog.TR1->isVisible());
    EXPECT_TRUE(dialog.TR3->isEnabled());
    EXPECT_EQ(dialog.ConTE->text(), QStringLiteral("ORVA with memory"));
    // TR2 is the wireless button: the stored transmission type becomes 1 and the session mode 2,
    // and the cone name is the serial "77".
    dialog.TR2->click();
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(state().cone.LastConeIndex, 1);
    EXPECT_EQ(state().cone.ConeTransmissionType, 1);
    EXPECT_EQ(state().session.TransmissionMode, 2);
    EXPECT_EQ(state().session.ConeSearchResult.ConeType, conelink::ConeTypeUsbMemory);
    EXPECT_EQ(state().session.ConeSearchResult.ConeId, ids[1]);
    EXPECT_EQ(state().cone.ConeParams.ConeName, "77");
}

TEST_F(ChoiceFixture, TheDialogStaysOpenWithoutATransmissionAndCancelChangesNothing) {
    makeCones({cone(QStringLiteral("Classic"), 12)});
    state().cone.LastConeIndex = 0;
    TConeParDlg dialog(dm(), state().cone, state().session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // OK without a transmission keeps the dialog open with a prompt; Cancel then rejects it and
    // leaves the search result's cone id at -1.
    dialog.OKBtn->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Please set transmission mode")});
    dialog.CancelBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(state().session.ConeSearchResult.ConeId, -1);
}

}  // namespace
}  // namespace recording::conedbtesting
