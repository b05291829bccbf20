#include "app/ScreenRegistry.h"

#include "core/ModuleAPI.h"
#include "screens/FormPellimor.h"
#include "screens/Navigator.h"

namespace {

// A window built over the navigator and its parent, shown modally; its result is the modal one.
template <typename Window>
int ShowModal(Navigator& navigator, QWidget* parent) {
    Window window(navigator, parent);
    return ModuleAPI::ThePlatform().ExecModal(window);
}

} // namespace

void RegisterScreens(Navigator& navigator) {
    navigator.Register(Screen::Study, ShowModal<FormPellimor>);
}
