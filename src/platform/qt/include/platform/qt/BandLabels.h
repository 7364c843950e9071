#pragma once

#include "platform/BandState.h"

#include <QLabel>

namespace zorvel {

// Sets on a label what differs between two states of it; `all` sets everything.
void ApplyLabel(QLabel& label, const LabelState& now, const LabelState& before, bool all);

} // namespace zorvel
