#pragma once

#include "QStringPrinter.h"

#include "controls/Beep.h"
#include "controls/TEvNumEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace vediv::controls::testing {

// Counts the beeps instead of sounding them, for as long as it lives.
class BeepCounter
{
public:
    BeepCounter()
    {
        Beep::setHandler([this] { ++count; });
    }
    ~BeepCounter() { Beep::setHandler({}); }
    BeepCounter(const BeepCounter &) = delete;
    BeepCounter &operator=(const BeepCounter &) = delete;
    int count = 0;
};

// A shown, active window with the numeric field and a plain edit after it in the tab order.
struct FieldWindow
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    TEvNumEdit *field = nullptr;
    QLineEdit *other = nullptr;

    explicit FieldWindow(int fieldWidth = 200)
    {
        auto *layout = new QVBoxLayout(window.get());
        field = new TEvNumEdit(window.get());
        field->setObjectName(QStringLiteral("field"));
        field->setFixedWidth(fieldWidth);
        other = new QLineEdit(window.get());
        other->setObjectName(QStringLiteral("other"));
        layout->addWidget(field);
        layout->addWidget(other);
        window->resize(320, 120);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The field starts without the focus, as a field the clerk has not reached yet.
        other->setFocus(Qt::OtherFocusReason);
    }

    // Gives the field the focus as the Tab key would.
    void enterField()
    {
        other->setFocus(Qt::OtherFocusReason);
        field->setFocus(Qt::TabFocusReason);
    }
};

} // namespace vediv::controls::testing
