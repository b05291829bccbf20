#pragma once

#include <QString>

// The program's title texts, colours and font names, in one place. Functions rather than
// constants, so that static initialisers elsewhere may use them too.

namespace Titles {
// Message boxes without a title of their own.
inline QString Program() { return QStringLiteral("Tovanu"); }
inline QString MainMenu() { return QStringLiteral("Tovanu 12"); }
inline QString Welcome() { return QStringLiteral("欢迎使用Tovanu "); }
inline QString Study() { return QStringLiteral("Tovanu 10.0---单词初识"); }
} // namespace Titles

// Colours as the screens name them, "#RRGGBB".
namespace Palette {
inline QString Black() { return QStringLiteral("black"); }
inline QString White() { return QStringLiteral("white"); }
inline QString Panel() { return QStringLiteral("#E0E0E0"); }
inline QString Silver() { return QStringLiteral("#C0C0C0"); }
inline QString Grey() { return QStringLiteral("#808080"); }
inline QString Green() { return QStringLiteral("#008000"); }
inline QString Maroon() { return QStringLiteral("#800000"); }
inline QString DarkRed() { return QStringLiteral("#C00000"); }
inline QString Red() { return QStringLiteral("#FF0000"); }
inline QString Brown() { return QStringLiteral("#804000"); }
inline QString Peach() { return QStringLiteral("#FFE0C0"); }
inline QString Purple() { return QStringLiteral("#C000C0"); }
inline QString Plum() { return QStringLiteral("#800080"); }
inline QString Blue() { return QStringLiteral("#0000FF"); }
inline QString Navy() { return QStringLiteral("#000080"); }
inline QString TileBlue() { return QStringLiteral("#8080FF"); }
inline QString Lavender() { return QStringLiteral("#C0C0FF"); }
inline QString Pink() { return QStringLiteral("#FFC0FF"); }
inline QString DarkGreen() { return QStringLiteral("#004000"); }
inline QString BrightGreen() { return QStringLiteral("#00FF00"); }
inline QString Rosewood() { return QStringLiteral("#804040"); }
inline QString Olive() { return QStringLiteral("#808000"); }
inline QString Ink() { return QStringLiteral("#000040"); }
inline QString Charcoal() { return QStringLiteral("#404040"); }
inline QString DeepBlue() { return QStringLiteral("#0000C0"); }
// The read-along stars.
inline QString Gold() { return QStringLiteral("#C07000"); }
} // namespace Palette

// The font names the screens ask for; start-up maps them to the fonts of this platform.
namespace Fonts {
inline QString SimSun() { return QStringLiteral("宋体"); }
inline QString SimHei() { return QStringLiteral("黑体"); }
inline QString YaHei() { return QStringLiteral("微软雅黑"); }
inline QString YouYuan() { return QStringLiteral("幼圆"); }
inline QString Verdana() { return QStringLiteral("Verdana"); }
inline QString MsSansSerif() { return QStringLiteral("MS Sans Serif"); }
} // namespace Fonts
