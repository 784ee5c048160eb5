#pragma once
// The program's settings in tests: a store of the test process's own, emptied before every test by
// the listener that the GUI tests' main installs, so that no test sees another's settings.

namespace neumora::test {

// Empties the program's settings store: a folder of this test process, never the user's. The
// listener calls it before each test; a test that needs a clean store half-way calls it itself.
void ClearSettings();

} // namespace neumora::test
