/*
 * Shows the about box: the product name in a large bold font, a version line, web and mail links,
 * and system and memory lines. Each link click goes through openLink, a replaceable member that
 * starts out opening the URL with QDesktopServices.
 */
#include <presentation/widgets/view/TAboutForm.h>

#include "presentation/windows/SmallWindows.h"

#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <vextor/Vextor.h>

#include <QDesktopServices>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace presentation {

namespace {

QString form(int slot) { return lang::lng(lang::plotra::Lfaboutfrm[slot]); }

struct Link {
    const char* text;
    const char* url;
};
// The product's web pages and mail addresses.
constexpr Link kWebLinks[] = {{"www.terrava.example", "https://www.terrava.example/"},
                              {"support.terrava.example", "https://support.terrava.example/"}};
constexpr Link kMailLinks[] = {{"info@terrava.example", "mailto:info@terrava.example"},
                               {"support@terrava.example", "mailto:support@terrava.example"}};

}  // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(form(0));
    openLink = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(form(1));
    QFont big = name->font();
    // The name's font is doubled in point size, e.g. 9 becomes 18.
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    name->setFont(big);
    layout->addWidget(name);
    layout->addWidget(new QLabel(form(9)));
    const char* version = WersjaVARDEX();
    // When WersjaVARDEX returns null, the form's slot 8 text shows instead.
    versionLabel = new QLabel(version != nullptr ? platform::fromCp1250(version) : form(8));
    layout->addWidget(versionLabel);

    auto* contact = new QFormLayout;
    // Each link becomes a rich-text anchor. The group's caption goes only on the row of its first
    // link, found by comparing the entry's address with links[0].
    const auto addLinks = [&](const QString& caption, const auto& links) {
        for (const Link& l : links) {
            auto* label = new QLabel(
                QStringLiteral("<a href=\"%1\">%2</a>").arg(QString::fromLatin1(l.url), QString::fromLatin1(l.text)));
            label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
            // linkActivated passes the anchor's href; since the label does not open external links
            // itself, opening goes through openLink.
            connect(label, &QLabel::linkActivated, this, [this](const QString& url) { openLink(QUrl(url)); });
            linkLabels.push_back(label);
            contact->addRow(&l == &links[0] ? caption : QString(), label);
        }
    };
    addLinks(form(7), kWebLinks);
    addLinks(form(6), kMailLinks);
    systemLabel = new QLabel(systemLine());
    // When memoryLine gives nothing, the memory line is left empty.
    memoryLabel = new QLabel(memoryLine().value_or(QString()));
    contact->addRow(form(15), systemLabel);
    contact->addRow(form(14), memoryLabel);
    layout->addLayout(contact);

    auto* ok = new QPushButton(form(18));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

}  // namespace presentation
