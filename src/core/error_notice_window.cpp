#include "core/error_notice_window.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/widgets.h"

namespace bms {
namespace {

// The notice is never smaller than its form and keeps a line readable at a glance; what does
// not fit that width wraps.
constexpr int kNarrowest = 380;
constexpr int kLowest = 200;
constexpr int kWidest = 640;

int widestLine(const QLabel& label) {
    int widest = 0;
    for (const QString& line : label.text().split(u'\n'))
        widest = std::max(widest, label.fontMetrics().horizontalAdvance(line.trimmed()));
    return widest;
}

}  // namespace

ErrorNoticeWindow::ErrorNoticeWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("出现了错误"));
    text_ = makeLabel("错误提示内容标签",
                      "1、请检查输入的参数、数值、密码等是否符合要求；\r\n"
                      "2、通信连接出现了问题，比如串口、网络等；\r\n"
                      "3、几秒后本提示窗自动关闭\r\n"
                      "4、请参考说明书进行调试");
    text_->setWordWrap(true);
    // Wrapped to the notice's width, as tall as its text needs: the notice grows to fit it.
    detail_ = named<QLabel>("errorFieldLabel");
    detail_->setTextFormat(Qt::PlainText);
    detail_->setWordWrap(true);
    detail_->hide();
    auto* close = makeButton("关闭错误提示窗口的按钮", "关闭提示");
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(detail_);
    layout->addWidget(text_, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void ErrorNoticeWindow::setDetail(const QString& detail) {
    detail_->setText(detail);
    detail_->setVisible(!detail.isEmpty());
    fitToText();
}

// Keeps its centre where it was opened, and stays whole on the screen.
void ErrorNoticeWindow::fitToText() {
    const QRect room = screen()->availableGeometry();
    const QMargins margins = layout()->contentsMargins();
    const int textWidth =
        std::max(widestLine(*text_), !detail_->isHidden() ? widestLine(*detail_) : 0);
    const int width =
        std::min(std::clamp(textWidth + margins.left() + margins.right(), kNarrowest, kWidest),
                 room.width());
    layout()->activate();
    const int height =
        std::min(std::max(layout()->totalHeightForWidth(width), kLowest), room.height());
    QRect frame(QPoint(), QSize(width, height));
    frame.moveCenter(geometry().center());
    frame.moveLeft(std::clamp(frame.left(), room.left(), room.right() + 1 - width));
    frame.moveTop(std::clamp(frame.top(), room.top(), room.bottom() + 1 - height));
    setGeometry(frame);
}

void ErrorNoticeWindow::enterEvent(QEnterEvent* event) {
    pointerOver_ = true;
    QWidget::enterEvent(event);
}

void ErrorNoticeWindow::leaveEvent(QEvent* event) {
    pointerOver_ = false;
    QWidget::leaveEvent(event);
}

}  // namespace bms
