// The per-user runtime folder that Qt and the desktop's services expect in XDG_RUNTIME_DIR.
#pragma once

namespace neumora {

// When XDG_RUNTIME_DIR is not set (no desktop login: a console, ssh, a container, CI), points it
// at a private folder of our own, owned by this user and closed to everyone else, so that Qt has
// one and has nothing to warn about. Call before the application object is made.
void EnsureRuntimeFolder();

} // namespace neumora
