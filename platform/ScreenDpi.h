#pragma once
// Screen resolution as the windows' fixed layouts see it. The toolkit's own
// high-DPI scaling stays off so that the layout tables are not scaled twice.
#include <QByteArray>

namespace platform {

// Environment variable that fixes the horizontal resolution (dots per inch);
// tests and screenshots use it to lay the windows out at 96, 120 or 144.
extern const char* const DpiOverrideVariable; // "VIDEOREPAIR_DPI"

// The resolution from the override variable, or 0 when it is unset or not a
// positive number.
int DpiOverride();

// Must run before the application object exists: switches off the toolkit's
// device-pixel scaling and, with an override, makes fonts follow it.
void PrepareScreenResolution();

} // namespace platform
