// The plug-in host: the descriptions of the enabled plug-ins, their start-up calls, their menu
// items and their calls from those items. A plug-in library is loaded for one call and freed
// right after it, every time.
#pragma once

#include "platform/PluginInterface.h"
#include "records/PeopleRecord.h"

#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace records {
class TPeoples;
}

namespace organiser {

// The host's own copy of a description: texts decoded from Windows-1251, PluginFile the full
// path the library was loaded from.
struct TPluginStr {
    QString PluginFile;
    QString PluginTitle;
    quint8 CallType = 0;
    quint8 ListKind = 0;
    quint8 Placement = 0;
    QString PluginAbout;
    quint8 HasConfig = 0;
};

// The texts become strings of ours (a null address reads as empty); the bytes stay as they are.
void CopyPluginInfo(const TPluginInfo& info, TPluginStr& str);

// Loads the library, has it describe itself, frees it. False when the file does not load, has no
// Plugin_info or Plugin_info throws.
bool ReadPluginInfo(const QString& fileName, TPluginStr& str);

// Runs the library's Config when it exports one.
void RunConfig(const QString& fileName);

// The menu picture the library carries as ICON_MENU_IMAGE; a null icon when it has none.
QIcon ReadPluginImage(const QString& fileName);

// ProgramFolder() + "plugins/".
QString PluginFolder();

// A name of the CanLoad list that may be joined to the plug-in folder: no folder separators, not
// "." or "..", not empty.
bool IsPluginFileName(const QString& name);

class TPluginObject {
public:
    explicit TPluginObject(TPluginStr info) : Info(std::move(info)) {}
    TPluginStr Info;
};

using TPluginList = std::vector<std::unique_ptr<TPluginObject>>;

// Menu items the host adds carry this property: the index in MenuList for a plug-in item, -2
// for a separator. The window's own items lack it, which reads as -1.
inline constexpr char PluginTagProperty[] = "pluginTag";
int PluginTagOf(const QAction* action);

class TPlugins {
public:
    // Loads the descriptions of the plug-ins named by canLoad (bare file names, in order).
    explicit TPlugins(const QStringList& canLoad);

    void LoadPlugins(const QStringList& canLoad);
    void ReloadPlugins(const QStringList& canLoad);
    void AddPlugin(TPluginStr info, quint8 listKind);

    // Calls every start-up plug-in of call type 3 or 4, in order. An exception a call throws has
    // been turned into platform::LibraryCallError and is handed to failed; the next call runs.
    void RunAutoStart(void* form, const std::function<void(const std::exception&)>& failed);
    void RunAutoStartOne(void* form, int index);
    // Calls the menu plug-in at index with the argument its call type chooses. Exceptions leave
    // as platform::LibraryCallError once the library is freed.
    void RunMenuPlugin(records::TPeoples& peoples, const records::TPeopleRecord& record, int index,
                       void* form);
    // 0 for an index outside MenuList.
    int CallTypeOf(int index) const;

    // Adds the menu items of MenuList to the menus of placements 0, 1 and 3; a click on an item
    // runs clicked with its index.
    void BuildMenus(QMenu* functions, QMenu* help, QMenu* file,
                    const std::function<void(int)>& clicked) const;

    TPluginList AutoStartList;
    TPluginList MenuList;
    TPluginList ThirdList;
};

} // namespace organiser
