// The main window's share of: plug-in host.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/main/ExceptionGuard.h"
#include "organiser/plugins/CanLoad.h"
#include "organiser/plugins/TForm5.h"
#include "organiser/plugins/TPlugins.h"

#include <QMenu>
#include <QTreeWidgetItem>

namespace organiser {

namespace {

// The three menus that carry plug-in items. The rebuild clears plug-in items from each of them.
const char* const PluginMenuNames[] = {"N13", "N22", "N281"};

} // namespace

// BN1 opens the plug-in settings dialog. N22 and N281 refresh the enabled state of their plug-in
// items each time they open. N13 is not refreshed this way.
void TQK_Main_Form::BuildPluginCommands() {
    if (QAction* plugins = TakeCommand(QStringLiteral("BN1")))
        connect(plugins, &QAction::triggered, this, [this] { BN1Click(); });
    for (const char* name : {"N22", "N281"})
        if (auto* menu = findChild<QMenu*>(QString::fromLatin1(name)))
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdatePluginItems(menu); });
}

// The order matters. The host must exist before its auto-start plug-ins run, and the menus are
// built from what it loaded.
void TQK_Main_Form::CreatePluginHost() {
    CreatePlugins();
    InitPlugins();
    BuildPluginMenus();
}

void TQK_Main_Form::CreatePlugins() {
    // The host is built from the list of loadable plug-ins read from the ini file. Assigning it
    // replaces any earlier host.
    PluginHost_ = std::make_shared<TPlugins>(ReadCanLoad(IniPath_));
}

void TQK_Main_Form::InitPlugins() {
    // The window is still being built: an exception must not end its construction.
    PluginHost_->RunAutoStart(nullptr, [this](const std::exception& e) {
        ExceptionGuard::report(this, QString::fromUtf8(e.what()));
    });
}

void TQK_Main_Form::BuildPluginMenus() {
    PluginHost_->BuildMenus(
        findChild<QMenu*>(QStringLiteral("N13")), findChild<QMenu*>(QStringLiteral("N22")),
        findChild<QMenu*>(QStringLiteral("N281")), [this](int tag) { PluginItemClick(tag); });
    UpdateMenuStates();
}

// Group-list plug-ins need an open group, and record-copy plug-ins need a selected record that Get
// can read. Otherwise the click quietly does nothing. Other call types run even with an empty
// record.
void TQK_Main_Form::PluginItemClick(int tag) {
    ExceptionGuard::run(this, [&] {
        const int callType = PluginHost_->CallTypeOf(tag);
        // A list handed over without an open group would be saved nowhere.
        if (callType == pctGroupList && CurrentGroup().isEmpty())
            return true;
        records::TPeopleRecord rec = records::emptyRecord();
        const int row = SelectedRow();
        // The record stays empty when no row is selected or Get fails.
        const bool haveRecord = row >= 0 && Peoples().Get(row, rec);
        if (callType == pctRecordCopy && !haveRecord)
            return true;
        PluginHost_->RunMenuPlugin(Peoples(), rec, tag, nullptr);
        // Redisplays the current tree node, so changes the plug-in made to Peoples show at once.
        TreeView1Click(this);
        return true;
    });
}

void TQK_Main_Form::RebuildPluginMenus() {
    for (const char* name : PluginMenuNames) {
        auto* menu = findChild<QMenu*>(QString::fromLatin1(name));
        if (!menu)
            continue;
        const QList<QAction*> items = menu->actions();
        // The list is a copy taken before any removal, so removing actions does not disturb the
        // loop.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            // Only actions with a plug-in tag are removed. The menu's own items stay.
            if (PluginTagOf(*it) != -1) {
                menu->removeAction(*it);
                // removeAction does not delete the action, so it is deleted here.
                delete *it;
            }
        }
    }
    // The list is read again from the ini file, so choices saved in the dialog take effect.
    PluginHost_->ReloadPlugins(ReadCanLoad(IniPath_));
    BuildPluginMenus();
}

void TQK_Main_Form::UpdatePluginItems(QMenu* menu) {
    if (!menu || !PluginHost_)
        return;
    const QTreeWidgetItem* node = SelectedNode();
    // A group counts as open only when a node is selected, that node is not a section, and the
    // current group name is not empty.
    const bool groupOpen = node && !IsSection(node) && !CurrentGroup().isEmpty();
    const bool recordSelected = SelectedRow() >= 0;
    for (QAction* item : menu->actions()) {
        const int tag = PluginTagOf(item);
        if (tag < 0)
            continue;
        switch (PluginHost_->CallTypeOf(tag)) {
        case pctGroupList:
            item->setEnabled(groupOpen);
            break;
        case pctRecordCopy:
            item->setEnabled(recordSelected);
            break;
        // Items of other call types keep whatever state they already have.
        default:
            break;
        }
    }
}

void TQK_Main_Form::BN1Click() {
    {
        TForm5 form(IniPath_);
        platform::Dialogs::current().execModal(form);
        PlayOpenSound();
        QString error;
        if (!form.SaveEnabled(&error))
            ShowError(error, QStringLiteral("SaveEnabled"));
    }
    RebuildPluginMenus();
}

} // namespace organiser
