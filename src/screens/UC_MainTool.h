#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>

class QLabel;

// The study screen's toolbar: ten picture buttons with a normal and a highlighted face each,
// and a tip under the button the pointer is over.
class UC_MainTool : public QWidget {
    Q_OBJECT

public:
    static constexpr int ButtonCount = 10;
    static constexpr int AutoBrowseButton = 4;
    static constexpr int StopBrowseButton = 5;

    explicit UC_MainTool(QWidget* parent = nullptr);

    qint16 currShowButton = -1;

    void ShowButton(int index);
    void GrayedAll();
    void StopAutoread();
    // What a click on button index does: the browse buttons swap, then Click is raised.
    void ClickButton(int index);

    QLabel* Button(int index) const { return picTools.at(index); }
    QLabel* Tip() const { return lblTip; }
    bool IsHighlighted(int index) const;

signals:
    void Click(qint16 index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTip(int index);

    std::array<QLabel*, ButtonCount> picTools{};
    std::array<QPixmap, 2 * ButtonCount> imgFocusBtn;
    QLabel* lblTip;
};
