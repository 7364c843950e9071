#include "display/AutoSleep.h"

namespace zorvel {

// FIXME: start the sleep timer here when nothing woke the band during the pass.
void AutoSleep::EndOfPass() {}

// FIXME: bring the band back from its sleep here and count it as woken for the pass.
void AutoSleep::WakeUp() {}

} // namespace zorvel
