// Chinese and English captions of the error notice.

#include "ui/error_notice_captions.h"

namespace bms {

// Built once, on the first call, in a function-local static; the reference stays valid for the
// program's lifetime.
const CaptionTable& errorNoticeCaptions() {
    // Uses the full CaptionEntry target names; in both languages the notice text separates its
    // four points with \r\n.
    static const CaptionTable table = {
        {nullptr, CaptionEntry::kTitle, "出现了错误", "An error has occurred"},
        {"错误提示内容标签", CaptionEntry::kCaption,
         "1、请检查输入的参数、数值、密码等是否符合要求；\r\n"
         "2、通信连接出现了问题，比如串口、网络等；\r\n"
         "3、几秒后本提示窗自动关闭\r\n"
         "4、请参考说明书进行调试",
         "1. Please check whether the input parameters, values and passwords meet the "
         "requirements;\r\n"
         "2. communication connection problems, such as serial port, network, etc.;\r\n"
         "3. This prompt window will close automatically after a few seconds\r\n"
         "4. Please refer to the instruction manual for debugging."},
        {"关闭错误提示窗口的按钮", CaptionEntry::kCaption, "关闭提示", "Close prompt"},
    };
    return table;
}

}  // namespace bms
