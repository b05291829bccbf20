/*
 * Builds the picture-management menu of a card and runs the chosen entry on the word. Show maps
 * the menu index straight onto Entry, so the order of Entries must match the enum. After any entry
 * that completes, Run reloads the card with the word's new picture.
 */
#include "media/UserPictureMenu.h"

#include "core/ModuleAPI.h"
#include "media/NewWordPicCtl.h"
#include "model/CWord.h"

namespace UserPictureMenu {

namespace {

const QString ImportTitle = QStringLiteral("导入自定义单词图片");

} // namespace

QStringList Entries() {
    return {QStringLiteral("加载自定义单词图片"), QStringLiteral("删除用户自定义图片"),
            QStringLiteral("删除系统单词图片"), QStringLiteral("恢复系统单词图片")};
}

void Show(NewWordPicCtl& card, CWord* word, const QPoint& globalPos) {
    if (!word)
        return;
    const int chosen = ModuleAPI::ThePlatform().PopupMenu(QStringLiteral("用户图片管理"), Entries(), globalPos);
    // A negative or out-of-range result, as when the menu is dismissed, runs nothing.
    if (chosen >= 0 && chosen < Entries().size())
        Run(static_cast<Entry>(chosen), card, *word);
}

void Run(Entry entry, NewWordPicCtl& card, CWord& word) {
    switch (entry) {
    case LoadUserPicture: {
        QString title = ImportTitle;
        const QString path = ModuleAPI::ShowOpenFileDialog(title, QString(), QStringLiteral("1"));
        if (path.isEmpty())
            return;
        // A failed import leaves the card as it was, because the return skips the reload below.
        if (!word.LoadUserPic(path)) {
            ModuleAPI::MsgBox(QStringLiteral("图片格式不正确，只能导入 BMP 或 JPG 格式的图片"),
                              Platform::Buttons::OkCancel, Platform::Icon::Critical, ImportTitle);
            return;
        }
        break;
    }
    case DeleteUserPicture:
        word.DelUserPic();
        break;
    case DeleteSystemPicture:
        word.DelSysPic();
        break;
    case RecoverSystemPicture:
        word.RecoverSysPic();
        break;
    }
    // Reloads without the flip and with the meaning shown.
    card.SetPicWord(&word, false, true);
}

} // namespace UserPictureMenu
