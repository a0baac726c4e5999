#pragma once
// Link platform_vcl_testmain into a test program to get main(): an offscreen QApplication and,
// for every test, a fresh machine root (VKWIN_ROOT) that is removed afterwards.

#include <string>

namespace vcl_test {
// The host directory of the current test's machine root.
std::string MachineRoot();
// Makes the system layer forget what it cached about the previous machine root.
void ResetSystemLayer();
} // namespace vcl_test
