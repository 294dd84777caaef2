// The table of run-time texts: a text goes into the other language and back, texts outside the
// table and texts already in the language pass unchanged, and every row translates its
// placeholders.

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "controls/run_time_texts.h"

namespace bms {
namespace {

bool hasChineseCharacter(const QString& text) {
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303F}\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}\\x{FF00}-"
                       "\\x{FFEF}]"));
    return text.contains(chinese);
}

QSet<QString> placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

TEST(RunTimeTextsTest, TranslatesOnlyTextsOfTheOtherLanguage) {
    struct Case {
        const char* text;
        Language language;
        const char* shown;
    };
    const Case cases[] = {
        {"未设定", Language::English, "Not Set"},  // given in Chinese
        {"未设定", Language::Chinese, "未设定"},
        {"Not Set", Language::Chinese, "未设定"},  // given in English
        {"Not Set", Language::English, "Not Set"},
        {"Not_Set", Language::English, "Not_Set"},  // one Chinese, two English spellings
        {"12.5", Language::English, "12.5"},        // a value
        {"NO", Language::Chinese, "NO"},            // a name as the device's list gives it
        {"%1，模式%2，%3，功率%4W", Language::English, "%1, mode %2, %3, power %4W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(translated(c.text, c.language), QString::fromUtf8(c.shown));
    }
}

TEST(RunTimeTextsTest, TheStateWordsReadTheSameInBothLanguages) {
    for (const char* word : {"*", "Wait", "Done", "Error"})
        for (Language language : {Language::Chinese, Language::English})
            EXPECT_EQ(translated(word, language), QString::fromUtf8(word));
}

TEST(RunTimeTextsTest, EveryRowIsChineseBesideEnglishWithTheSamePlaceholders) {
    for (const RunTimeText& row : runTimeTexts()) {
        const QString chinese = QString::fromUtf8(row.chinese);
        const QString english = QString::fromUtf8(row.english);
        SCOPED_TRACE(chinese.toStdString());
        EXPECT_TRUE(hasChineseCharacter(chinese));
        EXPECT_FALSE(hasChineseCharacter(english)) << english.toStdString();
        EXPECT_EQ(placeholders(chinese), placeholders(english));
    }
}

}  // namespace
}  // namespace bms
