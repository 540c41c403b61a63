#include "pelmora/widgets/Session.h"

#include "pelmora/DataModule.h"
#include "platform/WidgetPrompter.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdlib>

namespace pelmora {

namespace {
constexpr char kDataField[] = "pelmoraDataField";

// The scheme's colours for an enabled widget (active and inactive window); a disabled widget shows its
// text half-way between the scheme's text colour and its background, so that it looks unavailable
// whatever colours the scheme holds.
void setColors(QWidget* w, QPalette::ColorRole background, const QColor& bg, QPalette::ColorRole text, const QColor& fg,
               bool fill) {
    QPalette pal = w->palette();
    pal.setColor(background, bg);
    pal.setColor(QPalette::Active, text, fg);
    pal.setColor(QPalette::Inactive, text, fg);
    pal.setColor(QPalette::Disabled, text, dimmedText(fg, bg));
    w->setPalette(pal);
    w->setAutoFillBackground(fill);
}
}  // namespace

bool readSucceeded(const Session& session, const QString& error) {
    if (error.isEmpty()) return true;
    platform::prompter().error(databaseErrorText(session.databasePath, error));
    return false;
}

int runModal(QDialog& dialog) {
    const platform::PromptOwner owner(&dialog);
    return dialog.exec();
}

QColor dimmedText(const QColor& text, const QColor& background) {
    auto mid = [](int a, int b) { return (a + b) / 2; };
    QColor c(mid(text.red(), background.red()), mid(text.green(), background.green()),
             mid(text.blue(), background.blue()));
    // Text and background alike (or nearly): a plain grey still differs from both.
    if (std::abs(c.lightness() - text.lightness()) < 40)
        c = text.lightness() < 128 ? QColor(160, 160, 160) : QColor(96, 96, 96);
    return c;
}

QHBoxLayout* navigatorRow(QWidget* parent, Navigator& buttons) {
    auto* row = new QHBoxLayout;
    const char* text[] = {"|<", "<", ">", ">|"};
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = new QPushButton(QString::fromLatin1(text[i]), parent);
        row->addWidget(buttons[i]);
    }
    return row;
}

void enableNavigator(const Navigator& buttons, int index, int count) {
    const bool back = index > 0;
    const bool forward = index >= 0 && index < count - 1;
    buttons[0]->setEnabled(back);
    buttons[1]->setEnabled(back);
    buttons[2]->setEnabled(forward);
    buttons[3]->setEnabled(forward);
}

void markDataField(QWidget* edit) { edit->setProperty(kDataField, true); }

void applyScheme(QWidget* window, const ColorScheme& s, bool fields) {
    setColors(window, QPalette::Window, toQColor(s.formCl), QPalette::WindowText,
              window->palette().color(QPalette::WindowText), true);
    for (QLabel* l : window->findChildren<QLabel*>())
        setColors(l, QPalette::Window, toQColor(s.labCl), QPalette::WindowText, toQColor(s.labFCl), !s.labTr);
    if (fields) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->property(kDataField).toBool()) continue;
            setColors(w, QPalette::Base, toQColor(s.fieldCl), QPalette::Text, toQColor(s.fieldFCl), false);
        }
    }
    // A read-only field that takes no field colours stands on the window colour, so it does not look
    // like one that can be typed into.
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!e->isReadOnly() || (fields && e->property(kDataField).toBool())) continue;
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, toQColor(s.formCl));
        e->setPalette(pal);
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        setColors(b, QPalette::Button, b->palette().color(QPalette::Button), QPalette::ButtonText, toQColor(s.btnFCl),
                  false);
}

}  // namespace pelmora
