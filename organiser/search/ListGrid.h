// Grid lines between the cells of the report lists of the search windows.
#pragma once

class QTreeWidget;

namespace organiser::search {

void ShowGridLines(QTreeWidget* list);

} // namespace organiser::search
