// Writing the exception report with what the main window tells about itself.
#include "organiser/main/ExceptionGuard.h"

#include "outside/DateTexts.h"
#include "records/DateTime.h"

#include <QCoreApplication>

namespace organiser {

namespace {

ExceptionGuard::Describer& describer() {
    static ExceptionGuard::Describer installed;
    return installed;
}

} // namespace

void ExceptionGuard::setDescriber(Describer d) {
    describer() = std::move(d);
}

void ExceptionGuard::report(QObject* receiver, const QString& message) noexcept {
    // A report that fails itself must not throw out of the guard.
    try {
        records::ExceptionReport report;
        if (describer())
            report = describer()();
        report.source =
            receiver && receiver != QCoreApplication::instance() ? receiver->objectName() : QString();
        report.message = message;
        report.dateText = outside::dateToCoolStr(true, records::toTDateTime(records::clock().today()));
        records::WriteExceptionReport(report);
    } catch (...) {
    }
}

} // namespace organiser
