#pragma once

// Writing and reading the settings files the way an engineer or an earlier run left them.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

#include <gtest/gtest.h>

namespace bms::test {

inline void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size()) << path.toStdString();
}

// "<missing>" when there is no file.
inline std::string readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

}  // namespace bms::test
