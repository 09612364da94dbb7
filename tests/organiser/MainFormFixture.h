// The real main window in a temporary program folder, with the dialogs, messages, sound and
// desktop answered by fakes and "today" fixed.
#pragma once

#include "organiser/main/TQK_Main_Form.h"
#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "records/Peoples.h"
#include "records/Settings.h"
#include "tests/common/FakeDesktop.h"
#include "tests/common/FakeIpc.h"
#include "tests/common/FakeSound.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempProgramFolder.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace testing_support {

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

inline QByteArray cp1251(const QString& text) {
    return records::toCp1251(text);
}

// While it lives, the read of the group reopened at start is held once its file is read, until
// released: the window hears nothing of it, as from a share that stopped answering.
class HeldStartRead {
public:
    HeldStartRead() {
        organiser::StartGroupRead::setHookForTesting([state = state_] {
            std::unique_lock lock(state->mutex);
            state->held = true;
            state->thread = QThread::currentThread();
            state->changed.wait(lock, [&] { return state->released; });
        });
    }
    ~HeldStartRead() {
        release();
        organiser::StartGroupRead::setHookForTesting({});
    }
    HeldStartRead(const HeldStartRead&) = delete;
    HeldStartRead& operator=(const HeldStartRead&) = delete;

    // The reading thread has read the file and waits.
    bool held() const {
        std::lock_guard lock(state_->mutex);
        return state_->held;
    }
    // The reading thread has ended and the window has heard what it read: the thread goes only
    // after the window's handler of its end has run.
    bool heard() const {
        std::lock_guard lock(state_->mutex);
        return state_->held && state_->thread.isNull();
    }
    void release() {
        std::lock_guard lock(state_->mutex);
        state_->released = true;
        state_->changed.notify_all();
    }

private:
    // Shared with the thread, which may outlive this.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
        bool released = false;
        QPointer<QThread> thread;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        records::setClock(&clock_);
        // The sound file goes to a temp folder of this test alone.
        savedTmp_ = qgetenv("tmp");
        qputenv("tmp", tempBase_.path().toLocal8Bit());
    }

    void TearDown() override {
        form_.reset();
        if (savedTmp_.isNull())
            qunsetenv("tmp");
        else
            qputenv("tmp", savedTmp_);
        records::setClock(nullptr);
    }

    // Creates and shows the main window and waits for its deferred start.
    organiser::TQK_Main_Form& start() {
        create();
        EXPECT_TRUE(waitUntil([&] { return form_->ReopenedGroupIn(); }));
        QTest::qWait(1);
        return *form_;
    }
    // Creates and shows the main window without waiting for anything.
    organiser::TQK_Main_Form& create() {
        form_ = std::make_unique<organiser::TQK_Main_Form>();
        form_->show();
        return *form_;
    }
    // A normal end: the window closes and is destroyed.
    void closeForm() {
        form_->close();
        form_.reset();
    }
    // An end without closing, as when the process is killed.
    void killForm() { form_.reset(); }
    organiser::TQK_Main_Form& restart() {
        closeForm();
        return start();
    }

    organiser::TQK_Main_Form& form() { return *form_; }
    QTreeWidget& tree() { return *form_->TreeView1(); }
    QTreeView& list() { return *form_->findChild<QTreeView*>(QStringLiteral("ListView1")); }
    // The record list's rows as the view shows them.
    int rowCount() { return list().model()->rowCount(); }
    QModelIndex rowIndex(int row, int column = 0) { return list().model()->index(row, column); }
    QString rowText(int row, int column = 0) { return rowIndex(row, column).data().toString(); }
    QColor rowColour(int row, int column = 0) {
        return rowIndex(row, column).data(Qt::ForegroundRole).value<QColor>();
    }
    // Where a row stands in the list's viewport (scrolled into view first).
    QPoint rowCentre(int row) {
        list().scrollTo(rowIndex(row));
        return list().visualRect(rowIndex(row)).center();
    }

    // Starts options.ini afresh with the bin shown or not.
    void writeBinShow(bool shown) {
        QFile::remove(folder_.options() + QStringLiteral("options.ini"));
        settings().write(records::keys::BinShow, shown);
    }
    void writeTree(const QString& text) {
        folder_.write(QStringLiteral("options/directory.opt"), cp1251(text));
    }
    QByteArray treeFile() const { return folder_.read(QStringLiteral("options/directory.opt")); }
    records::Settings settings() const {
        return records::Settings(folder_.options() + QStringLiteral("options.ini"));
    }

    static records::TPeopleRecord record(const QString& nameid, const QString& number = QString(),
                                         records::TRecordKind kind = records::rkPerson) {
        records::TPeopleRecord rec = records::emptyRecord();
        rec.RecordKind = kind;
        records::setShortText(rec.nameid, nameid);
        records::setShortText(rec.RecordIndex, number);
        return rec;
    }
    static void writeGroup(const QString& name, const QList<records::TPeopleRecord>& recs) {
        records::TPeoples group;
        for (const records::TPeopleRecord& rec : recs)
            group.Add(rec);
        ASSERT_TRUE(group.SaveToFile(name));
    }
    static QStringList groupNames(const QString& name) {
        records::TPeoples group;
        EXPECT_TRUE(group.LoadFromFile(name).ok) << name.toStdString();
        return group.List();
    }

    QTreeWidgetItem* node(const QString& text) const {
        const QList<QTreeWidgetItem*> found =
            form_->TreeView1()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Clicks a node as the user does, which opens it.
    void clickNode(const QString& text) {
        QTreeWidgetItem* item = node(text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        tree().scrollToItem(item);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(item).center());
    }
    QStringList listCaptions() {
        QStringList captions;
        for (int row = 0; row < rowCount(); ++row)
            captions << rowText(row);
        return captions;
    }
    // Every node, depth-first, indented by two blanks per level.
    QStringList treeOutline() {
        QStringList lines;
        const std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
            lines << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < tree().topLevelItemCount(); ++i)
            walk(tree().topLevelItem(i), 0);
        return lines;
    }
    QStringList errorTexts() const {
        QStringList texts;
        for (const RecordedPrompt& prompt : dialogs_.prompts())
            if (prompt.caption == QStringLiteral("Ошибка"))
                texts << prompt.text;
        return texts;
    }

    QTemporaryDir tempBase_;
    TempProgramFolder folder_;
    ScriptedDialogs dialogs_;
    FakeIpc ipc_;
    FakeSound sound_;
    FakeDesktop desktop_;
    records::FixedClock clock_{QDateTime(QDate(2026, 6, 15), QTime(12, 0))};
    std::unique_ptr<organiser::TQK_Main_Form> form_;

private:
    QByteArray savedTmp_;
};

} // namespace testing_support
