/*
 * Builds a fixed-size white dialog that warns the phonetic font shows wrongly and explains how to
 * install it. It holds a bold dark red warning, a boxed rich-text list of steps and three buttons.
 * The file button opens the font folder under the data path with the system shell, the help button
 * opens the help file, and exit closes the dialog. The dialog centres itself each time it is
 * shown.
 */
#include "screens/FormFontInstall.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "core/DataPaths.h"
#include "core/ModulePubFunc.h"

#include "screens/HelpFile.h"
#include "widgets/CenterOnScreen.h"

#include <QLabel>
#include <QPushButton>

namespace {

// SimSun at the given point size, optionally bold.
QFont Song(qreal points, bool bold = false) {
    QFont font(Fonts::SimSun());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Builds HTML framed by two lines of 77 stars, with each paragraph escaped inside a zero-margin p
// element. The gap goes before every paragraph except the first, which is matched by its text: the
// seven paragraphs get six gaps.
QString Instructions() {
    const QString stars(77, QLatin1Char('*'));
    const QStringList paragraphs{
        QStringLiteral("请先按下面的步骤安装音标字体："),
        QStringLiteral("第一步：找到字体安装文件。"),
        QStringLiteral("点击下面的【打开字体文件位置】按钮，找到音标字体文件 'Ksphonet.ttf' 。"),
        QStringLiteral("第二步：安装音标字体。"),
        QStringLiteral("用鼠标双击字体文件 Ksphonet.ttf 的图标，在弹出的字体安装界面点击【安装】按钮。"),
        QStringLiteral("第三步：重新启动程序。"),
        QStringLiteral("字体文件应该已经安装成功。"),
    };
    // Tight paragraphs with a short empty line between them keep all steps inside the frame.
    const QString gap = QStringLiteral("<p style=\"margin:0; font-size:5pt\">&nbsp;</p>");
    QString html = QStringLiteral("<p style=\"margin:0\">") + stars + QStringLiteral("</p>");
    for (const QString& paragraph : paragraphs)
        html += (html.endsWith(QLatin1String("</p>")) && paragraph != paragraphs.first() ? gap : QString()) +
                QStringLiteral("<p style=\"margin:0\">") + paragraph.toHtmlEscaped() + QStringLiteral("</p>");
    return html + QStringLiteral("<p style=\"margin:0\">") + stars + QStringLiteral("</p>");
}

} // namespace

FormFontInstall::FormFontInstall(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      btnFile(new QPushButton(QStringLiteral("打开字体文件位置   >>"), this)),
      btnHelp(new QPushButton(QStringLiteral("查看帮助 ?"), this)),
      btnExit(new QPushButton(QStringLiteral("退出 -->"), this)) {
    setWindowTitle(QStringLiteral("安装音标字体文件"));
    setFixedSize(705, 400);
    setModal(true);
    setStyleSheet(QStringLiteral("FormFontInstall { background: %1; }").arg(Palette::White()));
    // Without this attribute the type-selector background in the style sheet is not painted for a
    // QDialog subclass.
    setAttribute(Qt::WA_StyledBackground);

    auto* warning = new QLabel(QStringLiteral("音标显示不正确！需要手动安装字体文件 ！"), this);
    warning->setFont(Song(12, true));
    warning->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::DarkRed()));
    warning->setGeometry(24, 16, 657, 28);

    auto* instructions = new QLabel(Instructions(), this);
    instructions->setFont(Song(12));
    instructions->setTextFormat(Qt::RichText);
    instructions->setWordWrap(true);
    instructions->setFrameShape(QFrame::Box);
    instructions->setGeometry(24, 50, 657, 290);

    btnFile->setGeometry(24, 348, 220, 36);
    btnHelp->setGeometry(420, 348, 120, 36);
    btnExit->setGeometry(561, 348, 120, 36);
    connect(btnFile, &QPushButton::clicked, this, [] {
        ModuleAPI::OpenWithShell(ModulePubFunc::ResolvePath(DataPaths::DataPath(QStringLiteral("/font"))));
    });
    connect(btnHelp, &QPushButton::clicked, this, &OpenHelpFile);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
}

// Centred after the base showEvent, so the dialog is placed again each time it is shown.
void FormFontInstall::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterOnScreen(*this);
}
