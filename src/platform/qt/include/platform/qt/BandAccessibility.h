#pragma once

#include <QWidget>

namespace zorvel {

class BandWindow;

// What assistive tools see of the band: a window named as the program whose two children are
// the headline and the clock, as texts; the pictures and the panels under them say nothing. The
// headline's action opens its link, the window's opens its menu. Takes over the band's
// interfaces, which the toolkit may have made while the window was being built, before it was
// the band.
void MakeBandAccessible(BandWindow& band);

} // namespace zorvel
