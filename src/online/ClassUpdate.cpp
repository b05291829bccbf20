/*
 * Asks the server's version script for the newest version and update list address, and words the
 * result for the menu label through VersionTextChanged. RequestUpdateVersion posts asynchronously,
 * and the reply comes back through DefaultFun, which hands a status-200 answer to
 * ProcessUpdateVersion. That method stores CurrUpdateVersion and CurrUpdateListURL, which
 * IsMajorUpdate and MarkUpdated later read.
 */
#include "online/ClassUpdate.h"

#include "core/DataPaths.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "online/ClassPHP.h"
#include "online/UpdateServer.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Tags the post as the version request, so DefaultFun handles only replies to it.
const QString UpdateVersionItem = QStringLiteral("UpdateVersion");

// The leading digits of a version's first two characters as a number; 0 when there are none.
int MajorOf(const QString& version) {
    // E.g. "12.0" reads "12" as 12, "9.5" reads "9." as 9, and "v1" gives 0.
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch match = digits.match(version.left(2));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

QString ClassUpdate::GetLocalVersion() {
    QStringList lines;
    if (!ModuleCrpt::ReadDataLines(DataPaths::DataPath(QStringLiteral("/dat/update.dat")), lines) || lines.isEmpty())
        return QStringLiteral("12.0");
    return ModulePubFunc::CleanText(lines.first());
}

QString ClassUpdate::LocalVersionText() {
    return QStringLiteral("当前版本:") + GetLocalVersion();
}

void ClassUpdate::RequestUpdateVersion(ClassPHP& php) {
    const QString script = UpdateServer::VersionScript();
    if (script.isEmpty())
        return;
    php.PostPHPRequestAsync(UpdateVersionItem, script, QByteArray(), this,
                            [this, &php](int status, const QByteArray& body) { DefaultFun(php, status, body); });
}

void ClassUpdate::DefaultFun(ClassPHP& php, int status, const QByteArray& body) {
    // ClassPHP clears ItemProcessing only after this callback returns, so this check still sees
    // the version request.
    if (status == 200 && php.ItemProcessing == UpdateVersionItem)
        ProcessUpdateVersion(ModuleCrpt::DecodeText(body));
    php.ClearItemProcessing();
}

void ClassUpdate::ProcessUpdateVersion(const QString& strEcho) {
    const QStringList parts = strEcho.split(QStringLiteral("<Br>"));
    if (parts.size() != 2)
        return;
    const QString version = ModulePubFunc::CleanText(parts.at(0));
    const QString listURL = ModulePubFunc::CleanText(parts.at(1));
    // What reaches the menu's label and the version file must be a version.
    static const QRegularExpression versionForm(QStringLiteral("^[0-9A-Za-z._-]{1,20}$"));
    // E.g. "13.1" passes, while "13 1" or a version longer than 20 characters is refused and the
    // stored values stay as they were.
    if (!versionForm.match(version).hasMatch() || !UpdateServer::IsWebAddress(listURL))
        return;
    CurrUpdateVersion = version;
    CurrUpdateListURL = listURL;
    const QString local = GetLocalVersion();
    // Compared as text, so "12.0" and "12.00" count as different versions.
    if (local != CurrUpdateVersion)
        emit VersionTextChanged(QStringLiteral("当前版本：") + local + QStringLiteral("\n最新版本：") + CurrUpdateVersion +
                                QStringLiteral("  点击立即更新！"));
    else
        emit VersionTextChanged(QStringLiteral("当前版本：") + local + QStringLiteral("  已经是最新版本！"));
}

bool ClassUpdate::IsMajorUpdate() const {
    // E.g. newest "13.1" over local "12.0": 13 > 12, a major update. Newest "12.5" over "12.0": 12
    // = 12, not one.
    return MajorOf(CurrUpdateVersion) > MajorOf(GetLocalVersion());
}

void ClassUpdate::MarkUpdated() {
    emit VersionTextChanged(QStringLiteral("当前版本：") + CurrUpdateVersion + QStringLiteral(". 已经是最新版本！"));
}
