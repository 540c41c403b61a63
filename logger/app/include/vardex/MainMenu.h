#pragma once
// The field logger's main menu as logic: the cone-table checks, the programs it starts and the
// database hand-over to the cone database program. The main window (TMainForm) is thin over it.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QProcess;

namespace recording {
class ConeDbConnection;
struct SiblingSettings;
}  // namespace recording

namespace vardex {

// The sibling product's programs in its folder.
inline constexpr const char* kSiblingInterpretation = "Trelvo";
inline constexpr const char* kSiblingCrossSection = "Dovrin";
inline constexpr const char* kSiblingSampleDatabase = "Pallisk";
inline constexpr const char* kSiblingProjectManager = "Ambrel";
inline constexpr const char* kSiblingShell = "Fennick";

// A program in a folder: "<name>.exe" or "<name>", the name compared without case; empty when none.
QString findProgram(const QString& folder, const QString& name);

// The sibling product's folder: value "Location" of group "5.01" in the INI settings of organisation
// "Quillon", application "Miravo" (system scope first, then the user's); empty when missing.
QString readSiblingFolder();

class MainMenu : public QObject {
    Q_OBJECT
public:
    // `dm`: the program's data module, which outlives the menu.
    explicit MainMenu(recording::ConeDbConnection& dm, QObject* parent = nullptr);
    ~MainMenu() override;

    // The main window's creation: the sibling folder and, when its interpretation program is there,
    // the sibling commands; `sibling`.MiravoPath defaults to that program.
    void readSibling(recording::SiblingSettings& sibling);
    const QString& miravoFolder() const { return miravoFolder_; }
    bool siblingInstalled() const { return siblingInstalled_; }

    enum class ConeCheck { Ok, NoConeInUse, NotUpdated, NoDatabase };
    // Every cone in use has a TYPE that reads as an integer and, with `requireSerial`, a SERIAL.
    ConeCheck checkConeTable(bool requireSerial = true);

    // "&1 Penetration": the cone-table check, then `runTest` (which the owner of the state runs in the
    // test's frame: the buffers and the settings).
    void penetration(const std::function<void()>& runTest);
    // "&2 Presentation": starts the test browser without waiting; false (and the message) when missing.
    bool presentation();
    // "&4 Cone Database": closes the database, starts the cone database program and reopens the
    // database when it ends. True when it was started.
    bool coneDatabase();
    bool coneDatabaseRunning() const;
    // "&6".."&9" and the product label: a sibling program, when it exists.
    bool startSibling(const QString& name);

    // Window hooks.
    std::function<void()> minimize;
    std::function<void()> restore;
    std::function<void()> quit;  // the program ends
    // Called when the cone database program has ended and the database is open again.
    std::function<void()> onConeDatabaseEnded;

private:
    void coneDatabaseFinished();

    recording::ConeDbConnection& dm_;
    QString miravoFolder_;
    bool siblingInstalled_ = false;
    QProcess* process_ = nullptr;
};

}  // namespace vardex
