// A restore types what a backup saw: for every row a backup may write, the value its label
// shows, put back into its editor, saves the very words that stored it.

#include <gtest/gtest.h>

#include <cmath>

#include "backup/backup_rows.h"
#include "core/codecs.h"
#include "params/editor_content.h"

namespace bms {
namespace {

// Contents the row accepts: each combo item, or the ends and middle of the row's range.
std::vector<EditorContent> acceptedContents(const ParameterRow& row) {
    std::vector<EditorContent> contents;
    if (!row.items.empty()) {
        for (std::size_t i = 0; i < row.items.size(); ++i)
            contents.push_back({QString::fromUtf8(row.items[i]), int(i)});
        return contents;
    }
    const double low = row.range.lowExclusive ? row.range.low + 1 : row.range.low;
    const double high = std::isinf(row.range.high) ? low + 1234.5 : row.range.high;
    for (const double value : {low, high, (low + high) / 2}) {
        const QString text = row.check == InputCheck::Decimal
                                 ? formatDecimal(value, row.decimals)
                                 : QString::number(std::llround(std::floor(value)));
        if (saveWords(row, {text, -1})) contents.push_back({text, -1});
    }
    return contents;
}

TEST(EditorContentTest, EveryRestorableRowSavesBackWhatItShows) {
    int rows = 0;
    for (const ParameterRow* row : backupRows()) {
        if (!restorable(*row)) continue;
        ++rows;
        const std::vector<EditorContent> contents = acceptedContents(*row);
        EXPECT_FALSE(contents.empty()) << row->valueLabel;
        for (const EditorContent& content : contents) {
            SCOPED_TRACE(testing::Message()
                         << row->valueLabel << " '" << content.text.toStdString() << "'");
            const std::optional<FrameWords> stored = saveWords(*row, content);
            ASSERT_TRUE(stored);
            // The value answer carries the field where the write put it.
            const QByteArray id = row->block->readAnswer;
            const QByteArray word1 = stored->word1.toLatin1();
            const QByteArray word2 = stored->word2.toLatin1();
            const CanFrame answer{QLatin1StringView(id), QLatin1StringView(word1),
                                  QLatin1StringView(word2)};
            const std::optional<QString> shown = shownValue(*row, answer);
            ASSERT_TRUE(shown);
            EXPECT_EQ(saveWords(*row, editorContentShowing(*row, *shown)), stored)
                << "shown as " << shown->toStdString();
        }
    }
    EXPECT_GT(rows, 40);
}

TEST(EditorContentTest, AWordNoItemShowsLeavesTheComboEmptySoTheCheckRefusesIt) {
    const struct {
        const char* valueLabel;
        const char* shown;
    } cases[] = {
        {"测量电流值来源显示标签", "未设置"},     // the word for an index no item has
        {"充电插座温度传感器数量显示标签", "3"},  // a count beyond the items
        {"充电插座温度传感器数量显示标签", "-1"}, {"电池类型显示标签", "0A"},
        {"是否打开蜂鸣器显示标签", "Wait"},
    };
    for (const auto& c : cases) {
        const ParameterRow* row = backupRow(QString::fromUtf8(c.valueLabel));
        ASSERT_TRUE(row) << c.valueLabel;
        const EditorContent content = editorContentShowing(*row, QString::fromUtf8(c.shown));
        EXPECT_EQ(content.index, -1) << c.valueLabel << " " << c.shown;
        EXPECT_FALSE(saveWords(*row, content)) << c.valueLabel << " " << c.shown;
    }
}

TEST(EditorContentTest, OnlyRowsTheBmcKeepsAndAUserCanSaveAreRestorable) {
    const struct {
        const char* valueLabel;
        bool restorable;
    } cases[] = {
        {"充电终止电压显示标签", true},
        {"参数标定界面安装BIC数量显示标签", true},
        {"电池类型显示标签", true},
        {"调节充电电流显示标签", false},  // holds for the charge in progress only
        {"总电压量程显示标签", false},    // set by calibrating, not by typing a value
        {"CCM模块版本显示标签", false},   // read only
        {"充电机最高输出电压显示标签", false},
    };
    for (const auto& c : cases) {
        const ParameterRow* row = backupRow(QString::fromUtf8(c.valueLabel));
        ASSERT_TRUE(row) << c.valueLabel;
        EXPECT_EQ(restorable(*row), c.restorable) << c.valueLabel;
    }
    // A command has nothing to read, so no backup holds it.
    EXPECT_EQ(backupRow(QStringLiteral("标定SOC应答显示标签")), nullptr);
}

}  // namespace
}  // namespace bms
