// The main window with a tree of groups for the search dialog, the scans and the phone lookup:
// the scans' pauses are off, and the dialogs are reached as the commands make them.
#pragma once

#include "tests/organiser/RecordCommandsFixture.h"

#include "organiser/search/GroupScan.h"
#include "organiser/search/TError_records_form.h"
#include "organiser/search/TForm14.h"
#include "organiser/search/TForm7.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>

namespace testing_support {

class SearchTest : public RecordCommandsTest {
protected:
    void SetUp() override {
        RecordCommandsTest::SetUp();
        organiser::search::SetScanPausesForTesting(false);
    }
    void TearDown() override {
        if (form_)
            for (auto* window : form().findChildren<organiser::search::TError_records_form*>())
                window->close();
        organiser::search::SetScanPausesForTesting(true);
        RecordCommandsTest::TearDown();
    }

    // A person with its display name, number and whatever the test sets.
    static records::TPeopleRecord person(const QString& nameid, const QString& number,
                                         const std::function<void(records::TPeopleRecord&)>& fill = {}) {
        records::TPeopleRecord rec = record(nameid, number);
        if (fill)
            fill(rec);
        return rec;
    }

    // The search dialog as "Поиск" leaves it (nobody answers its modal run).
    organiser::search::TForm7& form7() {
        form().ToolButton1Click();
        auto* dialog = form().findChild<organiser::search::TForm7*>(QStringLiteral("Form7"));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    template <typename T = QLineEdit> static T* child(QWidget& parent, const char* name) {
        T* found = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void setCriterion(QWidget& dialog, const char* name, const QString& text) {
        QWidget* control = dialog.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        if (auto* line = qobject_cast<QLineEdit*>(control))
            line->setText(text);
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setEditText(text);
    }
    // Rows as "caption|group|count" (the search) or "caption|group" (found records, phone: the
    // given columns).
    static QStringList rows(const QTreeWidget& list, int columns = 3) {
        QStringList out;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << list.topLevelItem(i)->text(c);
            out << cells.join(u'|');
        }
        return out;
    }
    static void selectRow(QTreeWidget& list, int row) {
        ASSERT_LT(row, list.topLevelItemCount());
        list.clearSelection();
        list.setCurrentItem(list.topLevelItem(row));
        list.topLevelItem(row)->setSelected(true);
    }
    // The found-records windows now open, oldest first.
    QList<organiser::search::TError_records_form*> foundWindows() {
        QList<organiser::search::TError_records_form*> windows;
        for (auto* found : form().findChildren<organiser::search::TError_records_form*>())
            if (found->isVisible())
                windows << found;
        return windows;
    }
    // A group file in the order given, not sorted, every byte as given.
    void writeRaw(const QString& group, const QList<records::TPeopleRecord>& recs) {
        QByteArray bytes;
        for (const records::TPeopleRecord& rec : recs)
            bytes.append(reinterpret_cast<const char*>(&rec), qsizetype(records::kRecordSize));
        folder_.write(group + QStringLiteral(".pdb"), bytes);
    }
    // The numbers of a group file's records, in list order.
    static QStringList numbers(const QString& group) {
        QStringList out;
        for (const records::TPeopleRecord& rec : groupRecords(group))
            out << records::shortText(rec.RecordIndex);
        return out;
    }
    QStringList messages() const {
        QStringList texts;
        for (const RecordedPrompt& prompt : dialogs_.prompts())
            if (prompt.kind == platform::PromptKind::Message)
                texts << prompt.text;
        return texts;
    }
};

} // namespace testing_support
