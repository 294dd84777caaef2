// The combo boxes of the module windows follow a read as the edit boxes do: the answer that
// holds the value a Save of item i sends picks item i, whatever the box showed before and
// whatever the label shows of the value; a value that no item sends leaves no item chosen.

#include <QComboBox>
#include <QPushButton>

#include "core/codecs.h"
#include "modules/module_window_fixture.h"

namespace bms {
namespace {

struct ComboRow {
    WindowId window;
    const char* read;
    const char* combo;
    // The heating and cooling module answers with the value in word 1 (its item protocol);
    // register modules answer on the request plus 16 with the value in word 2.
    bool itemProtocol = false;
};

const ComboRow kComboRows[] = {
    {WindowId::Ems, "读取并网或离网按钮", "并网或离网选择组合框"},
    {WindowId::Ems, "读取并网工作模式按钮", "并网工作模式选择组合框"},
    {WindowId::Ems, "读_防逆流功率自动控制参考项目_按钮", "_防逆流功率自动控制参考项目_选择组合框"},
    {WindowId::Ems, "读_根据用户容量自动调节充电功率参考项目_按钮",
     "_根据用户容量自动调节充电功率参考项目_选择组合框"},
    {WindowId::AcMeter, "读通信波特率按钮", "通信波特率选择组合框"},
    {WindowId::Pcs, "读取是否关联BMS控制按钮", "是否关联BMS控制选择组合框"},
    {WindowId::Mppt, "读取是否关联BMS控制按钮", "是否关联BMS控制选择组合框"},
    {WindowId::ChargerModule, "读取是否关联BMS控制按钮", "是否关联BMS控制选择组合框"},
    {WindowId::ThermalModule, "读_制冷使能_按钮", "制冷使能_选择组合框", true},
    {WindowId::ThermalModule, "读_加热使能_按钮", "加热使能_选择组合框", true},
};

// Combo boxes that choose how to compute a write rather than show a value the module answers:
// the steps of the DC meter's ranges, and its voltage range, which the meter keeps as a divider
// ratio that the steps move away from every item (the range read is shown in its own label).
const char* const kNotRead[] = {"电压量程增减幅度选择组合框", "电流量程增减幅度选择组合框",
                                "电压量程选择组合框"};

class ComboFollowTest : public test::ModuleWindowTest {
protected:
    // The answer to `request` ("ID,WORD1,WORD2") holding `value`.
    void answer(const ComboRow& row, const QString& request, int value) {
        const QStringList fields = request.split(u',');
        if (row.itemProtocol) {
            const QString id = hex8(hexToInt(fields[0]) + 0x10001);
            receive(qPrintable(id), qPrintable(fields[1].left(4) + "AA" + hex2(value)), "FFFFFFFF");
        } else {
            const QString id = hex8(hexToInt(fields[0]) + 0x10);
            receive(qPrintable(id), qPrintable(fields[1]), qPrintable(hex2(value) + "000000"));
        }
    }
};

TEST_F(ComboFollowTest, EveryComboBoxThatCanBeReadFollowsTheValueRead) {
    for (const ComboRow& row : kComboRows) {
        SCOPED_TRACE(row.combo);
        open(row.window);
        auto* combo = part<QComboBox>(row.window, row.combo);
        ASSERT_GT(combo->count(), 1);
        part<QPushButton>(row.window, row.read)->click();
        const QStringList sent = takeSent();
        ASSERT_EQ(sent.size(), 1);
        for (int item = 0; item < combo->count(); ++item) {
            combo->setCurrentIndex(item == 0 ? 1 : 0);
            answer(row, sent[0], item);
            EXPECT_EQ(combo->currentIndex(), item) << "item " << item;
        }
        answer(row, sent[0], combo->count());
        EXPECT_EQ(combo->currentIndex(), -1);
    }
}

// Every combo box of these windows is above or chooses no value that is read.
TEST_F(ComboFollowTest, NoComboBoxOfAModuleWindowIsLeftOut) {
    const WindowId windows[] = {WindowId::Ems,     WindowId::AcMeter,       WindowId::Pcs,
                                WindowId::Mppt,    WindowId::ChargerModule, WindowId::ThermalModule,
                                WindowId::DcMeter, WindowId::ParallelUnit,  WindowId::Insulation};
    for (const WindowId id : windows) {
        for (const QComboBox* combo : open(id)->findChildren<QComboBox*>()) {
            const QString name = combo->objectName();
            const bool listed =
                std::any_of(std::begin(kComboRows), std::end(kComboRows),
                            [&](const ComboRow& row) {
                                return row.window == id && name == QString::fromUtf8(row.combo);
                            }) ||
                std::any_of(std::begin(kNotRead), std::end(kNotRead),
                            [&](const char* other) { return name == QString::fromUtf8(other); });
            EXPECT_TRUE(listed) << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace bms
