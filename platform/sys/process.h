#pragma once
// Programs started by the platform layer on the user's behalf (sound players, the desktop's
// opener): found on PATH, started from an argument vector without a shell, never waited for.
#include <cstdint>
#include <string>
#include <vector>

namespace sys {

// The full path of an executable file of that name in a folder of PATH; empty when there is none.
std::string FindProgram(const std::string& name);

// Starts argv[0] (a full path) with the arguments as given, its input and output on /dev/null. The
// caller does not wait: the child is reaped on a thread of its own, so no zombie stays behind.
// False when the program could not be started.
bool StartDetached(const std::vector<std::string>& argv);
// Starts a program by name (looked up on PATH) or by path with documents as its arguments, not
// waited for. A document's relative path that begins with "-" gets "./" in front, as
// ShellExecute does, so the program never reads it as one of its options. The platform's
// numbers: above 32 started; 2 no such program; 8 it could not start.
intptr_t RunProgram(const std::string& program, const std::vector<std::string>& arguments);
// The program of the desktop's default application for a MIME type ("text/plain"): the command
// of the desktop entry that `xdg-mime query default` names; empty when there is none.
std::string DefaultApplicationProgram(const std::string& mimeType);

}  // namespace sys
