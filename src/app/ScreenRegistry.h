#pragma once

class Navigator;

// Tells the navigator how each screen of the program is opened. Later screens join here.
void RegisterScreens(Navigator& navigator);
