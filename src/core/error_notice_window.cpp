#include "core/error_notice_window.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "controls/widgets.h"

namespace bms {

ErrorNoticeWindow::ErrorNoticeWindow(Language language, QWidget* parent) : QWidget(parent) {
    const bool chinese = language == Language::Chinese;
    setWindowTitle(chinese ? QStringLiteral("出现了错误")
                           : QStringLiteral("An error has occurred"));
    auto* text = makeLabel(
        "错误提示内容标签",
        chinese ? "1、请检查输入的参数、数值、密码等是否符合要求；\r\n"
                  "2、通信连接出现了问题，比如串口、网络等；\r\n"
                  "3、几秒后本提示窗自动关闭\r\n"
                  "4、请参考说明书进行调试"
                : "1. Please check whether the input parameters, values and passwords meet the "
                  "requirements;\r\n"
                  "2. communication connection problems, such as serial port, network, etc.;\r\n"
                  "3. This prompt window will close automatically after a few seconds\r\n"
                  "4. Please refer to the instruction manual for debugging.");
    text->setWordWrap(true);
    auto* close = makeButton("关闭错误提示窗口的按钮", chinese ? "关闭提示" : "Close prompt");
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
}

}  // namespace bms
