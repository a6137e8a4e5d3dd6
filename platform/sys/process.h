#pragma once
// Programs started by the platform layer on the user's behalf (sound players, the desktop's
// opener): found on PATH, started from an argument vector without a shell, never waited for.
#include <string>
#include <vector>

namespace sys {

// The full path of an executable file of that name in a folder of PATH; empty when there is none.
std::string FindProgram(const std::string& name);

// Starts argv[0] (a full path) with the arguments as given, its input and output on /dev/null. The
// caller does not wait: the child is reaped on a thread of its own, so no zombie stays behind.
// False when the program could not be started.
bool StartDetached(const std::vector<std::string>& argv);

}  // namespace sys
