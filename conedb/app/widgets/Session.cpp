#include "Session.h"

#include "pelmora/DataModule.h"
#include "platform/WidgetPrompter.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace pelmora {

namespace {
constexpr char kDataField[] = "pelmoraDataField";

void setColors(QWidget* w, QPalette::ColorRole background, const QColor& bg, QPalette::ColorRole text, const QColor& fg,
               bool fill) {
    QPalette pal = w->palette();
    pal.setColor(background, bg);
    pal.setColor(text, fg);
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
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        setColors(b, QPalette::Button, b->palette().color(QPalette::Button), QPalette::ButtonText, toQColor(s.btnFCl),
                  false);
}

}  // namespace pelmora
