// Injected failures of the store's own file operations, so that every failure path can be tested
// whoever runs the tests: root reads and writes any file whatever its permissions.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace records::faults {

// The operations the store's readers and writers go through. ShortRead is no failure: a read
// gives half of what it asked for (at least a byte), as reads may; its error number is unused.
// Allocate: the memory a group file is read into or written from cannot be had (std::bad_alloc,
// as from a group larger than the process may take); its error number is unused.
enum class Op { Open, Read, Write, Fsync, Rename, ShortRead, Allocate };

// From now on, operation op on a path whose name ends with pathEnd (any path when empty) fails
// with errorNumber; times says how often (a negative count: until cleared). The first `after`
// such operations still succeed, so that a failure can come part of the way through: the second
// slice of a group read fails with Op::Read and after 1. The atomic save names the file it
// replaces, not its temporary copy.
void failOn(Op op, int errorNumber, const QString& pathEnd = {}, int times = -1, int after = 0);

// Called by the atomic save between writing its temporary copy and renaming it over the target,
// with the copy's path; a test runs a sweep of stale copies there, for instance.
void setBeforeRename(std::function<void(const QByteArray& copyPath)> hook);

// Drops every injected failure and the hook.
void clear();

// For the store's own code: whether op on path is to fail now; when it is, errno is set to the
// chosen error and one use is counted. Costs one relaxed load when nothing is injected.
bool injected(Op op, const QByteArray& path);

// For the store's own code where the memory for a file's bytes is taken: throws std::bad_alloc
// when Allocate is injected on path, as the allocation itself would when memory runs out.
void throwIfAllocationFails(const QByteArray& path);

// For the atomic save: runs the hook, if any.
void beforeRename(const QByteArray& copyPath);

} // namespace records::faults
