#pragma once
// Where the program keeps its data, settled once at start-up before anything else: the
// program-data folder, the INI folder and the user's folder; the first-run and update copies of
// the help files and sample grids; the section "Copyright" of tesselmar.ini.
//
// Three installation modes follow from the folder of the program file:
//   network   the program folder lies on a network file system: program data and the shared INI
//             file in program folder + "ProgData/", a folder of its own for each user;
//   installed any other file system: program data in program folder + "ProgData/", the INI file
//             in the user's folder;
//   developer the marker file "tesselmar.aef" lies beside the program file: all three folders are
//             the program folder, nothing is copied.
// The user's folder is $APPDATA/tesselmar/ when APPDATA is set; on a network installation else
// program folder + "user/" + the user's name; else $XDG_CONFIG_HOME/tesselmar/ (by default
// ~/.config/tesselmar/).
#include <cstdint>
#include <functional>
#include <string>

// What GETPFADE asks of the system. The default members ask the real one; tests replace some.
struct PFADSYSTEM {
  std::string cProgrammPfad;                                  // the program folder, with "/"
  std::function<uint32_t(const std::string&)> fDriveType;     // GETDRIVETYPDATEI
  std::function<std::string()> fUserName;                     // GETNETUSERNAME
  std::function<bool(const std::string&)> fDeleteFile;        // removes one file
  std::function<void(const std::string&)> fMeldung;           // shows the failure message
  PFADSYSTEM();                                               // the real system
};

// The folder of the running program file, with a trailing "/"; "" when it cannot be found.
std::string GETPROGRAMMPFAD();

// Settles GCPFADPROGDATA, GCPFADINI, GCPFADUSER and GLNETZWERK, makes the user's folders, copies
// help files and sample grids, and creates or upgrades tesselmar.ini. On failure shows one
// message (fixed English texts: the language files are not read yet) and returns FALSE.
bool GETPFADE();
bool GETPFADE(const PFADSYSTEM& oSystem);
