// The organiser's icon: its windows and its place in the notification area.
#pragma once

#include <QIcon>

namespace organiser {

QIcon AppIcon();

} // namespace organiser
