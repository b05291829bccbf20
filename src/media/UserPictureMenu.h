#pragma once

#include <QPoint>
#include <QStringList>

class CWord;
class NewWordPicCtl;

// The right-click menu "用户图片管理" of a picture card: import, delete the user picture, remove
// and restore the built-in picture; the card then shows the result at once.
namespace UserPictureMenu {

enum Entry { LoadUserPicture, DeleteUserPicture, DeleteSystemPicture, RecoverSystemPicture };

QStringList Entries();
// Shows the menu for the card's word and runs the chosen entry.
void Show(NewWordPicCtl& card, CWord* word, const QPoint& globalPos);
void Run(Entry entry, NewWordPicCtl& card, CWord& word);

} // namespace UserPictureMenu
