// The state text of a counter record.
#include "organiser/CounterStateText.h"

#include "outside/DateTexts.h"
#include "records/DateTime.h"

#include <QDateTime>

namespace organiser {

QString CounterStateText(const records::TPeopleRecord& rec) {
    const QDateTime moment = records::dateTimeOf(rec.Birthday);
    const QDateTime now = records::clock().now();
    // Passed is tested first, so a moment earlier today gives "[Произошло]", not "[Сегодня]". An
    // invalid moment skips both tests and goes to howMuchTodo.
    if (moment.isValid() && now > moment)
        return QStringLiteral("[Произошло]");
    if (moment.isValid() && moment.date() == now.date())
        return QStringLiteral("[Сегодня]");
    return outside::howMuchTodo(rec);
}

} // namespace organiser
