/*
 * Builds the fixed texts the tool shows about itself: the support address, the about page, the
 * version line and three window titles. Every text that names where to get support takes it from
 * supportAddress, which appends the issue path to the single repository constant. The about text
 * joins its lines with CR LF.
 */
#include "core/product.h"

namespace bms::product {

namespace {
// The project's own pages: the tool is open source and supported through its issue tracker.
constexpr const char* kRepository = "https://github.com/bms-tool/bms-tool";
}  // namespace

QString supportAddress() {
    return QString::fromUtf8(kRepository) + QStringLiteral("/issues");
}

QString aboutText() {
    return QStringLiteral(
               "BMS service tool - open-source commissioning tool for battery "
               "management systems, by its contributors") +
           QStringLiteral("\r\nWeb: ") + QString::fromUtf8(kRepository) +
           QStringLiteral("\r\nTel/Wechat: none, please use the issue tracker") +
           QStringLiteral("\r\nEmail: none, please use ") + supportAddress();
}

QString versionLine() {
    // BMS_VERSION is a string literal the build defines; literal concatenation joins it to the
    // name.
    return QStringLiteral("bms-tool " BMS_VERSION);
}

QString formTitle() {
    return QStringLiteral("电池管理系统调试软件 - 技术支持：") + supportAddress();
}

QString chineseTitle() {
    return QStringLiteral("电池管理系统调试软件 - 适用于 ORBELT 系列部件 - 技术支持：") +
           supportAddress();
}

QString englishTitle() {
    return QStringLiteral(
               "Battery management system debugging software - For ORBELT series parts - "
               "technical support: ") +
           supportAddress();
}

}  // namespace bms::product
