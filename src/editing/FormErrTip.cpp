/*
 * Shows a long report as read-only text in a fixed-size modal window, with a hidden second button
 * for adding unknown words to the user dictionary. OfferNewWords keeps the report and shows that
 * button only when FormNewWords::WordsOfReport finds words in it. The button opens FormNewWords on
 * the stored report and, when that window is accepted, closes this one as accepted too.
 */
#include "editing/FormErrTip.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "editing/FormNewWords.h"
#include "widgets/CenterOnScreen.h"

#include <QPlainTextEdit>
#include <QPushButton>

FormErrTip::FormErrTip(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      txtInfo(new QPlainTextEdit(this)), btnOK(new QPushButton(QStringLiteral("确定"), this)),
      btnNewWords(new QPushButton(QStringLiteral("加入用户词典"), this)) {
    setWindowTitle(QStringLiteral("提示信息"));
    setModal(true);
    setFixedSize(568, 404);
    QFont font(Fonts::YouYuan());
    font.setPointSizeF(12);
    txtInfo->setFont(font);
    txtInfo->setGeometry(8, 8, 553, 329);
    txtInfo->setReadOnly(true);
    txtInfo->setFrameShape(QFrame::NoFrame);
    // A long report of unknown words must stay readable to its end.
    txtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtInfo->setStyleSheet(QStringLiteral("background: palette(window);"));
    btnOK->setFont(font);
    btnOK->setGeometry(232, 352, 121, 41);
    btnOK->setDefault(true);
    btnOK->setFocus();
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnNewWords->setFont(font);
    btnNewWords->setGeometry(380, 352, 161, 41);
    btnNewWords->hide();
    // The words come from the report kept by OfferNewWords, parsed again when the button is
    // clicked.
    connect(btnNewWords, &QPushButton::clicked, this, [this] {
        FormNewWords words(FormNewWords::WordsOfReport(unknownReport), this);
        if (ModuleAPI::ThePlatform().ExecModal(words) == QDialog::Accepted)
            accept();
    });
    CenterOnScreen(*this);
}

void FormErrTip::SetText(const QString& text) {
    txtInfo->setPlainText(text);
}

// An empty result hides the button again, so a later call with a report of no numbered lines takes
// the offer away.
void FormErrTip::OfferNewWords(const QString& report) {
    unknownReport = report;
    btnNewWords->setVisible(!FormNewWords::WordsOfReport(report).empty());
}

QString FormErrTip::Text() const {
    return txtInfo->toPlainText();
}
