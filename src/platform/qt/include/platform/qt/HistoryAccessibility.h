#pragma once

#include <QTreeWidget>

namespace zorvel {

// Assistive tools read the history list as rows of cells numbered as the toolkit's own focus
// events number them (the header's cells first); each cell of a row is named by the whole row,
// and its action opens the row's link as a double click does.
void MakeHistoryListAccessible(QTreeWidget& list);

} // namespace zorvel
