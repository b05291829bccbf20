#pragma once

#include <QString>

// Start-up and shutdown work between the windows: loading, restoring and saving the data.
namespace ModuleDB2 {

// Loads the dictionary and the word bank, restores the learner's last position and word
// status. False when the system dictionary cannot be loaded: the program cannot go on.
bool LoadProgramData();
// Saves the learners, the signed-in learner's word status and the word bank; false when a file
// that should have been written was not.
bool SaveProgramData();

bool IsWindowsNT5();
bool IsPhoneticFontInstalled();
// Makes the phonetic font of the installation folder available to this program when it is
// not installed; nothing is copied into a system folder.
void InstallPhoneticFont();
// Maps the font names the screens use to the fonts of this platform.
void InstallFontSubstitutions();

} // namespace ModuleDB2
