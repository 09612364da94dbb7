// The application-wide guard: an exception never crosses the event loop; it is written to the
// day's exception report and the command that raised it simply ends.
#pragma once

#include "records/ErrorLog.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>

namespace organiser {

class ExceptionGuard {
public:
    // What the main window tells about itself (selected row and node, count, record).
    using Describer = std::function<records::ExceptionReport()>;
    static void setDescriber(Describer describer);

    // Runs call and gives its answer; an exception escaping it is reported, shown to nobody,
    // and the answer is false.
    template <typename Call> static bool run(QObject* receiver, Call&& call) noexcept {
        try {
            return call();
        } catch (const std::exception& e) {
            report(receiver, QString::fromUtf8(e.what()));
        } catch (...) {
            report(receiver, QStringLiteral("Unknown exception"));
        }
        return false;
    }

    // Writes one report: source is the receiver's object name (empty for the application).
    static void report(QObject* receiver, const QString& message) noexcept;
};

} // namespace organiser
