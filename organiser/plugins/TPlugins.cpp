// Plug-in libraries are trusted to the extent of being our own code in our own folder, but each
// is loaded by its full path only, for one call, and freed on every path.
#include "organiser/plugins/TPlugins.h"

#include "platform/SharedLibrary.h"
#include "records/Codec1251.h"
#include "records/Folders.h"
#include "records/Peoples.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPixmap>

#include <cstdint>
#include <cstring>

namespace organiser {

namespace {

// A menu picture of 16x16 pixels takes about a kilobyte; a megabyte leaves room for any picture
// a menu can show.
constexpr std::uint32_t MaxPluginImageBytes = 1024 * 1024;

QString textOf(const char* address) {
    return address ? records::fromCp1251(address, qsizetype(std::strlen(address))) : QString();
}

// The library at path when it is a regular file and loads; nullptr otherwise.
std::unique_ptr<platform::SharedLibrary> loadPlugin(const QString& path) {
    return platform::SharedLibrary::load(QFileInfo(path).absoluteFilePath());
}

// Runs call on the loaded library; a library that does not load makes this do nothing.
void withPlugin(const QString& path, const std::function<void(platform::SharedLibrary&)>& call) {
    if (auto library = loadPlugin(path))
        platform::CallThenFree(std::move(library), call);
}

bool describe(platform::SharedLibrary& library, TPluginStr& str) {
    const auto info = library.function<TPluginInfoProc>(VELMORA_PLUGIN_INFO_EXPORT);
    if (!info)
        return false;
    TPluginInfo record;
    std::memset(&record, 0, sizeof record);
    info(&record);
    CopyPluginInfo(record, str);
    return true;
}

TPluginList* listOf(TPlugins& host, quint8 listKind) {
    switch (listKind) {
    case 0:
        return &host.AutoStartList;
    case 1:
        return &host.MenuList;
    case 2:
        return &host.ThirdList;
    default:
        return nullptr;
    }
}

} // namespace

void CopyPluginInfo(const TPluginInfo& info, TPluginStr& str) {
    str.PluginFile = textOf(info.PluginFile);
    str.PluginTitle = textOf(info.PluginTitle);
    str.CallType = info.CallType;
    str.ListKind = info.ListKind;
    str.Placement = info.Placement;
    str.PluginAbout = textOf(info.PluginAbout);
    str.HasConfig = info.HasConfig;
}

bool ReadPluginInfo(const QString& fileName, TPluginStr& str) {
    bool read = false;
    try {
        withPlugin(fileName, [&](platform::SharedLibrary& library) { read = describe(library, str); });
    } catch (const platform::LibraryCallError&) {
        // A description that throws is one that cannot be read: the plug-in is passed over, also
        // while the main window is still being built.
        return false;
    }
    return read;
}

void RunConfig(const QString& fileName) {
    withPlugin(fileName, [](platform::SharedLibrary& library) {
        if (const auto config = library.function<TPluginConfigProc>(VELMORA_PLUGIN_CONFIG_EXPORT))
            config();
    });
}

QIcon ReadPluginImage(const QString& fileName) {
    QByteArray bmp;
    withPlugin(fileName, [&](platform::SharedLibrary& library) {
        const auto* bytes = static_cast<const char*>(library.symbol(VELMORA_PLUGIN_IMAGE_EXPORT));
        const auto* size = static_cast<const uint32_t*>(library.symbol(VELMORA_PLUGIN_IMAGE_SIZE_EXPORT));
        // The size is the plug-in's own word: one beyond any menu picture would read past its data.
        if (bytes && size && *size > 0 && *size <= MaxPluginImageBytes)
            bmp = QByteArray(bytes, qsizetype(*size)); // a copy: the library goes next
    });
    if (bmp.isEmpty())
        return {};
    const QImage image = QImage::fromData(bmp, "BMP");
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QString PluginFolder() {
    return records::ProgramFolder() + QStringLiteral("plugins/");
}

bool IsPluginFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

int PluginTagOf(const QAction* action) {
    const QVariant tag = action->property(PluginTagProperty);
    return tag.isValid() ? tag.toInt() : -1;
}

TPlugins::TPlugins(const QStringList& canLoad) {
    LoadPlugins(canLoad);
}

void TPlugins::LoadPlugins(const QStringList& canLoad) {
    AutoStartList.clear();
    MenuList.clear();
    ThirdList.clear();
    for (const QString& line : canLoad) {
        if (!IsPluginFileName(line))
            continue;
        const QString path = PluginFolder() + line;
        TPluginStr info;
        if (!ReadPluginInfo(path, info))
            continue;
        info.PluginFile = path;
        const quint8 listKind = info.ListKind;
        AddPlugin(std::move(info), listKind);
    }
}

void TPlugins::ReloadPlugins(const QStringList& canLoad) {
    LoadPlugins(canLoad);
}

void TPlugins::AddPlugin(TPluginStr info, quint8 listKind) {
    if (TPluginList* list = listOf(*this, listKind))
        list->push_back(std::make_unique<TPluginObject>(std::move(info)));
}

void TPlugins::RunAutoStart(void* form, const std::function<void(const std::exception&)>& failed) {
    for (int i = 0; i < int(AutoStartList.size()); ++i) {
        try {
            RunAutoStartOne(form, i);
        } catch (const std::exception& e) {
            if (failed)
                failed(e);
        }
    }
}

void TPlugins::RunAutoStartOne(void* form, int index) {
    if (index < 0 || index >= int(AutoStartList.size()))
        return;
    const TPluginStr& info = AutoStartList[std::size_t(index)]->Info;
    if (info.CallType != pctForm && info.CallType != pctNoArgument)
        return;
    void* argument = info.CallType == pctForm ? form : nullptr;
    withPlugin(info.PluginFile, [&](platform::SharedLibrary& library) {
        if (const auto execute = library.function<TPluginExecuteProc>(VELMORA_PLUGIN_EXECUTE_EXPORT))
            execute(argument);
    });
}

void TPlugins::RunMenuPlugin(records::TPeoples& peoples, const records::TPeopleRecord& record, int index,
                             void* form) {
    if (index < 0 || index >= int(MenuList.size()))
        return;
    const TPluginStr info = MenuList[std::size_t(index)]->Info;
    records::TPeopleRecord copy = record;
    records::TPeoples* list = &peoples;
    void* argument = nullptr;
    switch (info.CallType) {
    case pctGroupList:
        argument = &list;
        break;
    case pctRecordCopy:
        argument = &copy;
        break;
    case pctForm:
        argument = form;
        break;
    case pctNoArgument:
        break;
    default:
        // Loaded and freed without a call, as the host always did.
        withPlugin(info.PluginFile, [](platform::SharedLibrary&) {});
        return;
    }
    withPlugin(info.PluginFile, [&](platform::SharedLibrary& library) {
        if (const auto execute = library.function<TPluginExecuteProc>(VELMORA_PLUGIN_EXECUTE_EXPORT))
            execute(argument);
    });
}

int TPlugins::CallTypeOf(int index) const {
    if (index < 0 || index >= int(MenuList.size()))
        return 0;
    return MenuList[std::size_t(index)]->Info.CallType;
}

void TPlugins::BuildMenus(QMenu* functions, QMenu* help, QMenu* file,
                          const std::function<void(int)>& clicked) const {
    bool functionsStarted = false;
    bool helpStarted = false;
    int fileInsertAt = -1; // the position of the next plug-in item in "Файл"
    for (int i = 0; i < int(MenuList.size()); ++i) {
        const TPluginStr& info = MenuList[std::size_t(i)]->Info;
        QMenu* menu = nullptr;
        switch (info.Placement) {
        case 0:
            menu = functions;
            break;
        case 1:
            menu = help;
            break;
        case 3:
            menu = file;
            break;
        default:
            continue;
        }
        if (!menu)
            continue;
        auto* item = new QAction(info.PluginTitle, menu);
        item->setProperty(PluginTagProperty, i);
        item->setIcon(ReadPluginImage(info.PluginFile));
        QObject::connect(item, &QAction::triggered, menu, [clicked, i] { clicked(i); });
        const auto separator = [&] {
            auto* line = new QAction(menu);
            line->setSeparator(true);
            line->setProperty(PluginTagProperty, -2);
            return line;
        };
        if (menu == file) {
            // After the window's own "Настройки" and "Плугины": a separator, then the items.
            if (fileInsertAt < 0) {
                fileInsertAt = std::min<int>(2, int(file->actions().size()));
                QAction* before = file->actions().value(fileInsertAt);
                file->insertAction(before, separator());
                ++fileInsertAt;
            }
            file->insertAction(file->actions().value(fileInsertAt), item);
            ++fileInsertAt;
            continue;
        }
        bool& started = menu == functions ? functionsStarted : helpStarted;
        if (!started) {
            menu->addAction(separator());
            started = true;
        }
        menu->addAction(item);
    }
}

} // namespace organiser
