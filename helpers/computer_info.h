#pragma once
// Questions about the user, the computer, its locale and its memory, and the setting that lets
// the help viewer open help files from network drives.
#include <cstdint>
#include <string>

// The name of the user the program runs as; "" when the platform gives none.
std::string GETNETUSERNAME();
// The computer's name; "" when the platform gives none.
std::string GETCOMPUTERNAMEE();
// The English name of the country of the system's default locale ("Germany"); "" when none.
std::string GETCOUNTRYNAME();
// Selector 0: total physical memory in bytes; 1: available physical memory in bytes; 100: memory
// load in percent. Other selectors give the run-time library's own figure (0).
double MEMORYEX(uint32_t dwSelector);
// Lets the help viewer open help files of the local intranet zone; returns 0.
int SETREGCHMHELP();
