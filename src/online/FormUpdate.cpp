/*
 * The update dialog. Its constructor lays out the bars and labels and starts the version check,
 * its first show queues RunUpdate, and RunUpdate runs an UpdateInstaller to the end and reports
 * through message boxes. CFileDownload's Started and OnProgress signals drive the bars. installer
 * is set only while Run is in progress so reject can cancel it, and Timer1 accepts the dialog half
 * a second after RunUpdate ends.
 */
#include "online/FormUpdate.h"

#include "core/Look.h"
#include "core/Platform.h"
#include "online/CFileDownload.h"
#include "online/ClassUpdate.h"
#include "online/OnlineServices.h"
#include "online/UpdateInstaller.h"
#include "widgets/TextLabel.h"

#include <QFrame>
#include <QLabel>

namespace {

QWidget* MakeBar(QWidget* parent, const QRect& place, const QString& colour) {
    auto* bar = new QWidget(parent);
    bar->setGeometry(place);
    // Without this attribute a plain QWidget does not paint its style sheet's background.
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("background: %1;").arg(colour));
    return bar;
}

} // namespace

FormUpdate::FormUpdate(ClassUpdate& update, const QString& root, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint), update(update),
      root(root), download(new CFileDownload), frame(new QFrame(this)),
      lblUpdated(MakeTextLabel(frame, QStringLiteral("Updated:"), Fonts::SimHei(), 12, Palette::Plum())),
      lbMax(MakeBar(frame, QRect(8, 32, 543, 25), Palette::Peach())),
      lbPersent(MakeBar(frame, QRect(8, 32, 0, 25), Palette::Green())),
      lblTip(MakeTextLabel(frame, QString(), Fonts::SimHei(), 12, Palette::Plum())) {
    setWindowTitle(QStringLiteral("自动更新"));
    setModal(true);
    setFixedSize(594, 108);
    frame->setGeometry(16, 8, 561, 89);
    lblUpdated->move(8, 64);
    lblTip->move(88, 38);
    // Raised so the percentage text shows over both bars.
    lblTip->raise();
    lblTip->hide();
    lbPersent->hide();
    lbMax->hide();
    Timer1.setInterval(500);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &QDialog::accept);
    // With this as context, the connections end with the dialog, which also deletes download in
    // its destructor.
    connect(download, &CFileDownload::OnProgress, this,
            [this](qint64 progress, qint64 max, int, const QString& text) { ShowProgress(progress, max, text); });
    // Every file starts its bar from zero.
    connect(download, &CFileDownload::Started, this, [this] {
        lblTip->clear();
        lblTip->show();
        lbPersent->resize(0, lbPersent->height());
    });
    // The reply arrives asynchronously, and RunUpdate uses whatever list address and version
    // ClassUpdate holds by then.
    update.RequestUpdateVersion(OnlineServices::PHP());
}

FormUpdate::~FormUpdate() {
    delete download;
}

void FormUpdate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    // A later show does not run the update again.
    if (started)
        return;
    started = true;
    // Once the window is painted, the update runs while it stays on screen.
    QTimer::singleShot(0, this, &FormUpdate::RunUpdate);
}

void FormUpdate::RunUpdate() {
    // Stops a close still pending from an earlier run.
    Timer1.stop();
    UpdateInstaller running(*download, root);
    // reject cancels through this pointer, so it is cleared before the local installer is
    // destroyed.
    installer = &running;
    const UpdateInstaller::Report report = running.Run(update.CurrUpdateListURL, update.CurrUpdateVersion);
    installer = nullptr;
    if (!report.keptIn.isEmpty())
        ModuleAPI::ThePlatform().MessageBox(
            QStringLiteral("更新替换的文件已保存在 %1，需要恢复时运行 pellimor-data update --undo。").arg(report.keptIn),
            Platform::Buttons::Ok, Platform::Icon::Information, QStringLiteral("自动更新"));
    if (report.completed) {
        update.MarkUpdated();
        ModuleAPI::ThePlatform().MessageBox(QStringLiteral("更新完成，重新启动程序就可以使用最新的功能和内容！"),
                                            Platform::Buttons::OkCancel, Platform::Icon::Information,
                                            QStringLiteral("自动更新"));
    } else if (!report.harms.isEmpty()) {
        ModuleAPI::ThePlatform().MessageBox(
            QStringLiteral("更新没有安装：新的文件会让学过的单词或成绩丢失，原来的文件保持不变。"),
            Platform::Buttons::Ok, Platform::Icon::Warning, QStringLiteral("自动更新"));
    } else if (isVisible()) {
        ModuleAPI::ThePlatform().MessageBox(
            QStringLiteral("更新没有完成：%1 个文件没有下载成功或没有通过检查，这些文件保持原样，下次更新时会再试。")
                .arg(report.failures.size()),
            Platform::Buttons::Ok, Platform::Icon::Warning, QStringLiteral("自动更新"));
    }
    // Accepts the dialog 500 ms later, whatever the outcome.
    Timer1.start();
}

void FormUpdate::reject() {
    if (installer)
        installer->Cancel();
    QDialog::reject();
}

void FormUpdate::ShowProgress(qint64 lProgress, qint64 lMaxProgress, const QString& sStatusText) {
    // E.g. 512 of 2048: share 25, so the done bar becomes 543 × 25 / 100 = 135 pixels after
    // truncation, and the text reads 25%. A maximum of 0 gives 0.
    const double share = lMaxProgress == 0 ? 0.0 : double(lProgress) / double(lMaxProgress) * 100.0;
    lbPersent->resize(int(lbMax->width() * share / 100.0), lbPersent->height());
    lblTip->setText(QStringLiteral(" 已经完成: ") + QString::number(int(share)) + QStringLiteral("%"));
    lblTip->adjustSize();
    lblUpdated->setText(QStringLiteral(" 正在下载: ") + QString(sStatusText).replace(QStringLiteral("pellimor100"),
                                                                                   QStringLiteral("...")));
    lblUpdated->adjustSize();
    lbMax->show();
    lbPersent->show();
    lblTip->show();
}
