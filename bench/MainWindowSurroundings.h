// What the real main window needs around it in a benchmark: the dialog, message, sound and
// desktop layers answered by fakes, and a temp folder of its own.
#pragma once

#include "bench/BenchSupport.h"
#include "tests/common/FakeDesktop.h"
#include "tests/common/FakeIpc.h"
#include "tests/common/FakeSound.h"
#include "tests/common/ScriptedDialogs.h"

#include <QTemporaryDir>

namespace bench_support {

class MainWindowSurroundings {
public:
    MainWindowSurroundings() = default;
    MainWindowSurroundings(const MainWindowSurroundings&) = delete;
    MainWindowSurroundings& operator=(const MainWindowSurroundings&) = delete;

private:
    testing_support::ScriptedDialogs dialogs_;
    testing_support::FakeIpc ipc_;
    testing_support::FakeSound sound_;
    testing_support::FakeDesktop desktop_;
    QTemporaryDir temp_;
    EnvironmentValue tmp_{"tmp", temp_.path().toLocal8Bit()};
};

} // namespace bench_support
