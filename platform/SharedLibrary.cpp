// Loading libraries with dlopen and carrying exceptions out of them.
#include "platform/SharedLibrary.h"

#include "records/FileRead.h"

#include <QFile>

#include <dlfcn.h>

#include <optional>

namespace platform {

std::unique_ptr<SharedLibrary> SharedLibrary::load(const QString& absolutePath, QString* error) {
    if (!absolutePath.startsWith(QLatin1Char('/'))) {
        if (error)
            *error = QStringLiteral("not an absolute path: %1").arg(absolutePath);
        return nullptr;
    }
    // The loader opens the file blocking, and would wait for ever on a FIFO: the file is checked
    // by the one opening rule right before. Loading the descriptor checked (through
    // /proc/self/fd) would close even that gap, but the loader knows a library by the name it was
    // loaded under, and a library it keeps would answer for the next one under a reused number.
    {
        QFile checked;
        const records::ReadStatus opened = records::openRegularFile(checked, absolutePath);
        if (opened.unreadable()) {
            if (error)
                *error = absolutePath + QStringLiteral(": ") + opened.reason;
            return nullptr;
        }
    }
    dlerror();
    void* handle = dlopen(QFile::encodeName(absolutePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) {
            const char* reason = dlerror();
            *error =
                reason ? QString::fromLocal8Bit(reason) : QStringLiteral("cannot load %1").arg(absolutePath);
        }
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, absolutePath));
}

SharedLibrary::~SharedLibrary() {
    dlclose(handle_);
}

void* SharedLibrary::symbol(const char* name) const {
    return dlsym(handle_, name);
}

void CallThenFree(std::unique_ptr<SharedLibrary> library, const std::function<void(SharedLibrary&)>& call) {
    // A load that failed is not the call's to find out by a crash.
    if (!library)
        throw LibraryCallError("no library loaded");
    std::optional<LibraryCallError> failure;
    try {
        call(*library);
    } catch (const std::exception& e) {
        failure.emplace(e.what());
    } catch (...) {
        failure.emplace("unknown exception");
    }
    library.reset();
    if (failure)
        throw *failure;
}

} // namespace platform
