// Libraries loaded at run time (the outside libraries, plug-ins): by full path only, exports by
// name, always freed, and no exception of a library's own type outlives the library.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

// A library loaded with every symbol bound at once and kept to itself; freed when this goes.
class SharedLibrary {
public:
    // Loads the library at an absolute path; a relative or empty path is refused without a search
    // of any library path, and a file that is no regular file without waiting on it. nullptr on
    // failure, with the loader's reason in *error.
    static std::unique_ptr<SharedLibrary> load(const QString& absolutePath, QString* error = nullptr);

    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    const QString& path() const { return path_; }

    // The address of an exported symbol, or nullptr when the library does not export it.
    void* symbol(const char* name) const;
    template <typename Function> Function function(const char* name) const {
        return reinterpret_cast<Function>(symbol(name));
    }

private:
    SharedLibrary(void* handle, QString path) : handle_(handle), path_(std::move(path)) {}
    void* handle_;
    QString path_;
};

// What a call into a library threw, copied into the host's own type while the library was still
// loaded: its text outlives the library, where the library's own exception object could not.
class LibraryCallError : public std::runtime_error {
public:
    explicit LibraryCallError(const std::string& what) : std::runtime_error(what) {}
};

// Runs call on the library, then frees it on every path. No library (a load that failed) throws
// a LibraryCallError without calling. An exception escaping call is caught
// while the library is loaded, copied into a LibraryCallError, and rethrown once it is freed.
void CallThenFree(std::unique_ptr<SharedLibrary> library, const std::function<void(SharedLibrary&)>& call);

} // namespace platform
