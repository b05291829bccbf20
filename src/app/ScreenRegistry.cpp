#include "app/ScreenRegistry.h"

#include "core/ModuleAPI.h"
#include "editing/FormEditWordBank.h"
#include "games/FormGames.h"
#include "records/FormRecord.h"
#include "screens/FormPellimor.h"
#include "screens/FormWordPicList.h"
#include "screens/Navigator.h"

#include <type_traits>

namespace {

// A window built over its parent (and the navigator, when it opens screens itself), shown
// modally; its result is the modal one.
template <typename Window>
int ShowModal(Navigator& navigator, QWidget* parent) {
    if constexpr (std::is_constructible_v<Window, Navigator&, QWidget*>) {
        Window window(navigator, parent);
        return ModuleAPI::ThePlatform().ExecModal(window);
    } else {
        Window window(parent);
        return ModuleAPI::ThePlatform().ExecModal(window);
    }
}

} // namespace

void RegisterScreens(Navigator& navigator) {
    navigator.Register(Screen::Study, ShowModal<FormPellimor>);
    navigator.Register(Screen::CardList, ShowModal<FormWordPicList>);
    navigator.Register(Screen::Games, ShowModal<FormGames>);
    navigator.Register(Screen::WordBankEditor, ShowModal<FormEditWordBank>);
    navigator.Register(Screen::Records, ShowModal<FormRecord>);
}
