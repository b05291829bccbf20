#pragma once

// Opens the help file with the desktop's viewer; when the installation has none, says so.
void OpenHelpFile();
