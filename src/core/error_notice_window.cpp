#include "core/error_notice_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/widgets.h"

namespace bms {

ErrorNoticeWindow::ErrorNoticeWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("出现了错误"));
    auto* text = makeLabel("错误提示内容标签",
                           "1、请检查输入的参数、数值、密码等是否符合要求；\r\n"
                           "2、通信连接出现了问题，比如串口、网络等；\r\n"
                           "3、几秒后本提示窗自动关闭\r\n"
                           "4、请参考说明书进行调试");
    text->setWordWrap(true);
    detail_ = makeValueLabel("errorFieldLabel", "");
    detail_->setWordWrap(true);
    detail_->hide();
    auto* close = makeButton("关闭错误提示窗口的按钮", "关闭提示");
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addWidget(detail_);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void ErrorNoticeWindow::setDetail(const QString& detail) {
    detail_->setText(detail);
    detail_->setVisible(!detail.isEmpty());
}

}  // namespace bms
