// Enter in a row's edit box saves the row, in every kind of row that has an edit box and a
// save button.

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "controls/window_registry.h"
#include "support/main_window_fixture.h"

namespace bms::test {
namespace {

struct EditRow {
    const char* kind;
    std::optional<WindowId> window;  // none: the main window
    const char* edit;
    const char* save;
};

const EditRow kEditRows[] = {
    {"parameter row", std::nullopt, "最高极限电压设定编辑框", "保存最高极限电压按钮"},
    {"BIC row", std::nullopt, "BIC地址设定编辑框", "保存BIC地址按钮"},
    {"module register row", WindowId::Ems, "限制全局最大充电功率设置编辑框",
     "保存全局限制最大充电功率按钮"},
    {"accessory setting", WindowId::Nrf24, "用户号输入编辑框", "保存用户号按钮"},
};

class SaveOnEnterTest : public MainWindowTest {};

TEST_F(SaveOnEnterTest, EnterInARowsEditBoxPressesItsSaveButtonOnce) {
    for (const EditRow& row : kEditRows) {
        SCOPED_TRACE(row.kind);
        if (row.window) window.windows().open(*row.window);
        const ControlIndex* controls =
            row.window ? window.windows().controls(*row.window) : &window.controls();
        ASSERT_NE(controls, nullptr);
        auto* edit = controls->get<QLineEdit>(QString::fromUtf8(row.edit));
        QSignalSpy saves(controls->get<QAbstractButton>(QString::fromUtf8(row.save)),
                         &QAbstractButton::clicked);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(saves.count(), 1);
        QTest::keyClick(edit, Qt::Key_A);  // typing saves nothing
        EXPECT_EQ(saves.count(), 1);
    }
}

}  // namespace
}  // namespace bms::test
