#pragma once
// What the cone database program's windows share: the one database connection, the colour scheme, the
// device link for memory cones, the printing (loaded when a window first prints), and the applying of
// the scheme to a window.
#include "pelmora/ColorScheme.h"
#include "pelmora/ConeReport.h"
#include "pelmora/ConeSaver.h"

#include "conedb/ConeDatabase.h"
#include "platform/PrintSupport.h"

#include <QColor>
#include <QString>
#include <array>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace pelmora {

struct Session {
    conedb::Database db;
    QString databasePath;
    ColorScheme scheme;
    DeviceMemoryConeLink deviceLink;
    MemoryConeLink* link = &deviceLink;  // tests put a scripted link here
    bool debugTrace = false;
    ReportOptions reportOptions;  // the report's sections and ranges keep their values between uses
    // The printing of the report and drift windows: loaded (load()) before either is made.
    platform::PrintSupportModule printing;
};

// Shows "Database error !!" with the database file and `error` when a read failed (`error` not empty);
// true when it did not fail.
bool readSucceeded(const Session& session, const QString& error);

// Shows a dialog modally, the message boxes shown meanwhile belonging to it; its result.
int runModal(QDialog& dialog);

// A record navigator: first, prior, next and last.
using Navigator = std::array<QPushButton*, 4>;
// The navigator's four buttons ("|<", "<", ">", ">|") in a row, made in `parent`.
QHBoxLayout* navigatorRow(QWidget* parent, Navigator& buttons);
// Makes the navigator's buttons available only where they move: over `count` records with `index`
// current (-1: none), first and prior before the first is reached, next and last before the last.
void enableNavigator(const Navigator& buttons, int index, int count);

// Marks an edit as a data field, so the scheme gives it the field colours.
void markDataField(QWidget* edit);

// The text colour of a disabled control: half-way from the enabled text to its background (a plain grey
// when the two are alike), so that a disabled control looks unavailable in every scheme.
QColor dimmedText(const QColor& text, const QColor& background);

// Applies the scheme: the window's colour, then every label (transparency, colours), every data field
// (only with `fields`) and every button (font colour) of the window. The scheme's text colours are for
// enabled controls only; disabled ones get dimmedText.
void applyScheme(QWidget* window, const ColorScheme& scheme, bool fields);

}  // namespace pelmora
