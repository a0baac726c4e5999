#pragma once
// The hourglass while the engine waits for another user's lock.

namespace dbe {
void ShowWaitCursor(bool on);
} // namespace dbe
