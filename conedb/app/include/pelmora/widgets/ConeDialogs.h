#pragma once
// The add and edit dialogs of a cone ("New cone", "Edit cone") and the delete confirmation.
#include "pelmora/ConeForm.h"
#include "pelmora/widgets/Session.h"

#include <QDialog>
#include <array>
#include <map>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace pelmora {

class TConeDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };
    TConeDialog(Session& session, Mode mode, QWidget* parent = nullptr);
    ~TConeDialog() override;

    // The add dialog opening: a new cone with the defaults, the date of purchase today.
    void startAdd(const QStringList& existingNames);
    // The edit dialog opening on a stored cone.
    void startEdit(const conedb::Cone& cone);

    // The form's values as shown, and changing them as the user would.
    ConeFormValues values() const;
    void setText(Field f, const QString& text);
    void chooseKind(int kind);     // selects the kind list's item (0: none)
    void chooseMemory(int index);  // -1: none
    // OK: validation, serial check, saving; the dialog closes only when the cone was saved.
    void accept() override;
    void readFromCone();
    void deleteCone();

    QLineEdit* edit(Field f) const { return edits_.at(static_cast<size_t>(f)); }
    QComboBox* kindList = nullptr;
    QComboBox* memoryChoice = nullptr;
    QDateEdit* datePicker = nullptr;
    QPushButton* readSerialBtn = nullptr;
    QPushButton* okBtn = nullptr;
    QPushButton* deleteBtn = nullptr;
    // The field that has (or would have, offscreen) the focus after a failed OK.
    QWidget* failedField() const { return failedField_; }
    int savedConeId() const { return savedId_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The steps of the constructor.
    void addFields(const char* const* captions, QGridLayout* top, QGridLayout* lengths, QWidget* ranges,
                   QWidget* geometry);
    QGroupBox* kindBox(const char* const* captions);
    QHBoxLayout* buttonRow();
    // The kind list's items: the kinds offered, with the edited cone's own (0 when adding).
    void fillKinds(int ownKind);
    // The form's fields, kind and memory choice, laid out for the kind.
    void showValues(const ConeFormValues& v);
    void kindChanged();
    void layOut();
    void rangeLeft(Field range);
    void showFactors(Field range, bool visible);
    void updateFactorsBox();
    QWidget* widgetOf(Field f) const;

    Session& session_;
    Mode mode_;
    QStringList existingNames_;
    conedb::Cone base_;
    std::array<QLineEdit*, kTextFieldCount> edits_{};
    std::map<Field, QLabel*> labels_;
    std::vector<QWidget*> notMechanical_;
    QLabel* memoryLabel_ = nullptr;
    QWidget* factorsBox_ = nullptr;
    QWidget* failedField_ = nullptr;
    int savedId_ = -1;
};

// " Confirm delete": Yes or No, No has the focus; the warning blinks.
class TDeleteForm : public QDialog {
    Q_OBJECT
public:
    explicit TDeleteForm(QWidget* parent = nullptr);
    QPushButton* yesBtn = nullptr;
    QPushButton* noBtn = nullptr;
    QLabel* warning = nullptr;
    QLabel* picture = nullptr;
    QTimer* timer = nullptr;
};

}  // namespace pelmora
