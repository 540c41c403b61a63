/*
 * Builds the about dialog as a grid of translated rows from the Lfaboutfrm table. The caller's
 * version text is shown, or a table entry when it is empty, and the memory and system lines come
 * from programinfo::aboutSystemInfo. Four rows use clickable labels that turn their text into a
 * URL through addressUrl and open it with the desktop services. ShowAbout runs the dialog modally
 * and returns when it closes.
 */
#include "recording/widgets/AboutForm.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "programinfo/About.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace recording {

namespace {
using lang::lng;
namespace T = lang::vardex;

// A label that opens its text when clicked.
class AddressLabel : public QLabel {
public:
    // The pointing-hand cursor marks the label as clickable.
    AddressLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setCursor(Qt::PointingHandCursor); }

protected:
    // The base handler runs first. The URL is built from the label's current text at release time,
    // and blank text gives an empty URL, so nothing opens.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        const QUrl url = addressUrl(text());
        if (!url.isEmpty()) QDesktopServices::openUrl(url);
    }
};
}  // namespace

// Text that contains an '@' and no ':' becomes a mailto URL. Anything else, including text that
// already carries a scheme, goes through QUrl::fromUserInput, and text that is blank after
// trimming gives an empty URL.
QUrl addressUrl(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (t.contains(QLatin1Char('@')) && !t.contains(QLatin1Char(':'))) return QUrl(QStringLiteral("mailto:") + t);
    return QUrl::fromUserInput(t);
}

TAboutForm::TAboutForm(const QString& versionText, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(lng(T::Lfaboutfrm[0]));
    const programinfo::AboutSystemInfo info = programinfo::aboutSystemInfo();
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int row = 0;
    // Adds a label in column 0 and, only when b is non-empty, a second in column 1, then moves to
    // the next row. Rows built by hand below advance row themselves.
    auto line = [&](const QString& a, const QString& b = QString()) {
        g->addWidget(new QLabel(a, this), row, 0);
        if (!b.isEmpty()) g->addWidget(new QLabel(b, this), row, 1);
        ++row;
    };
    // Makes a clickable label from table entry slot. Index 0..3 gives the object names
    // Address1..Address4 and the position in addressLabels.
    auto address = [&](std::size_t index, int slot) {
        auto* l = new AddressLabel(lng(T::Lfaboutfrm[slot]), this);
        l->setObjectName(QStringLiteral("Address%1").arg(index + 1));
        addressLabels[index] = l;
        return l;
    };
    line(lng(T::Lfaboutfrm[1]));
    line(lng(T::Lfaboutfrm[2]));
    line(lng(T::Lfaboutfrm[3]));
    line(lng(T::Lfaboutfrm[4]));
    g->addWidget(new QLabel(lng(T::Lfaboutfrm[8]), this), row, 0);
    g->addWidget(address(0, 5), row++, 1);
    g->addWidget(new QLabel(lng(T::Lfaboutfrm[7]), this), row, 0);
    g->addWidget(address(1, 6), row++, 1);
    line(lng(T::Lfaboutfrm[9]), lng(T::Lfaboutfrm[11]));
    // The version label spans both columns, and an empty versionText falls back to table entry 10.
    versionLabel = new QLabel(versionText.isEmpty() ? lng(T::Lfaboutfrm[10]) : versionText, this);
    g->addWidget(versionLabel, row++, 0, 1, 2);
    line(lng(T::Lfaboutfrm[12]), lng(T::Lfaboutfrm[13]));
    g->addWidget(address(2, 14), row, 0);
    g->addWidget(address(3, 15), row++, 1);
    g->addWidget(new QLabel(lng(T::Lfaboutfrm[16]), this), row, 0);
    memoryLabel = new QLabel(info.memory, this);
    g->addWidget(memoryLabel, row++, 1);
    g->addWidget(new QLabel(lng(T::Lfaboutfrm[17]), this), row, 0);
    systemLabel = new QLabel(info.system, this);
    g->addWidget(systemLabel, row++, 1);
    line(lng(T::Lfaboutfrm[18]));
    root->addLayout(g);
    auto* ok = new QPushButton(lng(T::Lfaboutfrm[20]), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    root->addWidget(ok);
}

void ShowAbout(const QString& versionText, QWidget* parent) {
    TAboutForm d(versionText, parent);
    d.exec();
}

}  // namespace recording
