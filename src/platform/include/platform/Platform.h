#pragma once

#include "platform/BandSurface.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Notifier.h"
#include "platform/TrayIcon.h"

namespace zorvel {

// Everything the application needs of the window toolkit, the desktop and time, by role. A
// subsystem that needs one role takes that one. Every handler the platform calls back is run
// through Deliver (Dispatch.h), so an error escaping it is dropped there.
class Platform : public Clock,
                 public Desktop,
                 public Dialogs,
                 public BandSurface,
                 public TrayArea,
                 public Notifier {};

} // namespace zorvel
