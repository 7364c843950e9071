#pragma once

#include "platform/BandState.h"

#include <QLabel>

namespace zorvel {

// What a new state sets on a widget: what differs from the state shown, or everything, as when
// the widget is new.
enum class Refresh { WhatDiffers, Everything };

// Sets on a label what `refresh` asks of two states of it.
void ApplyLabel(QLabel& label, const LabelState& now, const LabelState& before, Refresh refresh);

} // namespace zorvel
