#pragma once

#include <QString>

class Navigator;

// Start-up and shutdown work between the windows: loading, restoring and saving the data.
namespace ProgramData {

// The state sign-in starts from: everything reset, the sound player hooked up, a fresh current
// learner, and the three learners read from the learners file.
void PrepareSignIn();
// Loads the dictionary and the word bank, restores the learner's last position and word
// status. False when the system dictionary cannot be loaded: the program cannot go on. With no
// course at all the word bank editor is offered through the navigator.
bool LoadProgramData(Navigator& navigator);
// Saves the learners, the signed-in learner's word status and the word bank, then resets the
// program-wide state; false when a file that should have been written was not.
bool SaveProgramData();

bool IsWindowsNT5();
bool IsPhoneticFontInstalled();
// Makes the phonetic font of the installation folder available to this program when it is
// not installed; nothing is copied into a system folder.
void InstallPhoneticFont();
// Maps the font names the screens use to the fonts of this platform.
void InstallFontSubstitutions();

} // namespace ProgramData
