#pragma once
// Typing into a widget key by key, any character: QTest::keyClicks takes Latin-1 characters only, and
// a keyboard types "Ł" or "Ж" as a key whose text is that character.
#include <QString>
#include <QTest>

namespace testsupport {

inline void typeKeys(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace testsupport
