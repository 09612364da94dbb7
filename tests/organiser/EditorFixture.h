// What the record editor's tests share: a program folder, scripted dialogs, a recording desktop,
// a fixed "now", the open group and its record counter, and helpers to reach and type into fields.
#pragma once

#include "organiser/editor/TForm2.h"
#include "records/DateTime.h"
#include "records/Peoples.h"
#include "tests/common/FakeDesktop.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempProgramFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

class EditorFixture : public ::testing::Test {
protected:
    EditorFixture() : clock_(QDateTime(QDate(2024, 5, 17), QTime(10, 30))) { records::setClock(&clock_); }
    ~EditorFixture() override { records::setClock(nullptr); }

    // The editor, created on first use (after a test has prepared files and answers).
    organiser::TForm2& form() {
        if (!form_) {
            form_ = std::make_unique<organiser::TForm2>(
                peoples, [this] { return QString::number(++lastRecordNumber); }, folder.file("Connect/"));
        }
        return *form_;
    }

    // Shown and active, so that visibility and focus behave as for the user.
    organiser::TForm2& shownForm() {
        organiser::TForm2& editor = form();
        editor.show();
        QApplication::setActiveWindow(&editor);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
        return editor;
    }

    template <typename T = QWidget> T* find(const char* name) {
        T* widget = form().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The user picks a kind in the kind combo.
    void chooseKind(int kind) {
        find<QComboBox>("ComboBox1")->setCurrentIndex(kind);
        emit find<QComboBox>("ComboBox1")->activated(kind);
    }

    QLineEdit* edit(const char* name) { return find<QLineEdit>(name); }
    QString text(const char* name) { return edit(name)->text(); }
    void setText(const char* name, const QString& value) { edit(name)->setText(value); }

    // One key press as the keyboard delivers it, with the character it types.
    static void press(QWidget* widget, Qt::Key key, const QString& typed = QString(),
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::sendKeyEvent(QTest::Click, widget, key, typed, modifiers);
    }

    // Types each character of text (any script) into widget.
    static void type(QWidget* widget, const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // The messages shown, in order.
    QStringList messages() const {
        QStringList texts;
        for (const RecordedPrompt& prompt : dialogs.prompts())
            if (prompt.kind == platform::PromptKind::Message)
                texts << prompt.text;
        return texts;
    }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FakeDesktop desktop;
    records::TPeoples peoples;
    int lastRecordNumber = 0;

private:
    records::FixedClock clock_;
    std::unique_ptr<organiser::TForm2> form_;
};

} // namespace testing_support
