// The main window with fixture plug-ins in its plug-in folder and their calls logged.
#pragma once

#include "tests/organiser/RecordCommandsFixture.h"

#include "organiser/plugins/CanLoad.h"
#include "organiser/plugins/TPlugins.h"

#include <QDir>
#include <QMenu>

namespace testing_support {

class PluginHostTest : public RecordCommandsTest {
protected:
    void SetUp() override {
        RecordCommandsTest::SetUp();
        QDir(folder_.path()).mkpath(QStringLiteral("plugins"));
        qputenv("VELMORA_PLUGIN_LOG", logPath().toLocal8Bit());
    }
    void TearDown() override {
        RecordCommandsTest::TearDown();
        qunsetenv("VELMORA_PLUGIN_LOG");
    }

    QString logPath() const { return tempBase_.filePath(QStringLiteral("plugins.log")); }
    // The calls logged so far; the log starts afresh.
    QStringList takeLog() {
        QFile file(logPath());
        const QStringList lines =
            file.open(QIODevice::ReadOnly)
                ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                : QStringList();
        QFile::remove(logPath());
        return lines;
    }
    // Only the "execute ..." lines.
    QStringList takeCalls() {
        QStringList calls;
        for (const QString& line : takeLog())
            if (!line.startsWith(QLatin1String("info ")))
                calls << line;
        return calls;
    }

    // Puts the fixture plug-in built as fixture into the plug-in folder as name.
    void install(const char* fixture, const QString& name) const {
        const QString target = folder_.path() + QStringLiteral("plugins/") + name;
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(VELMORA_PLUGIN_FIXTURE_DIR "/%1.epl").arg(QLatin1String(fixture)), target))
            << fixture;
    }
    void writeCanLoad(const QStringList& names) const {
        ASSERT_TRUE(organiser::WriteCanLoad(iniPath(), names));
    }
    QString iniPath() const { return folder_.options() + QStringLiteral("options.ini"); }

    QMenu* menu(const char* name) { return form().findChild<QMenu*>(QString::fromLatin1(name)); }
    // A menu's items as text: "-" for separators, "*" before plug-in items.
    QStringList items(const char* name) {
        QStringList texts;
        for (QAction* action : menu(name)->actions()) {
            const QString mark = organiser::PluginTagOf(action) == -1 ? QString() : QStringLiteral("*");
            texts << mark + (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return texts;
    }
    QList<QAction*> pluginItems(const char* name) {
        QList<QAction*> found;
        for (QAction* action : menu(name)->actions())
            if (organiser::PluginTagOf(action) >= 0)
                found << action;
        return found;
    }
    QAction* pluginItem(const char* name, const QString& title) {
        for (QAction* action : pluginItems(name))
            if (action->text() == title)
                return action;
        ADD_FAILURE() << "no item " << title.toStdString();
        return nullptr;
    }
    // Opens the menu's states as opening the menu does.
    void openMenu(const char* name) { emit menu(name)->aboutToShow(); }
};

} // namespace testing_support
