#pragma once
// Typing into the real dialogs as a user does, key by key.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace presentation::testing {

// Types `text` into `field` key by key, in place of what it held: its window shown and active, the field
// entered and its text selected with Ctrl+A.
inline void typeInto(QWidget* field, const QString& text) {
    QWidget* window = field->window();
    if (!window->isVisible()) window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

}  // namespace presentation::testing
