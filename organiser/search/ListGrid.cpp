// Grid lines between the cells of the report lists of the search windows.
#include "organiser/search/ListGrid.h"

#include <QTreeWidget>

namespace organiser::search {

void ShowGridLines(QTreeWidget* list) {
    // A style sheet for the items takes over their selected look too, so it is given here,
    // the same whether the window is active or not.
    list->setStyleSheet(QStringLiteral("QTreeWidget::item { border: 1px solid #d0d0d0; }"
                                       "QTreeWidget::item:selected { background: palette(highlight);"
                                       " color: palette(highlighted-text); }"));
}

} // namespace organiser::search
