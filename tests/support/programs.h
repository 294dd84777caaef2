#pragma once

#include <QString>

namespace bms::test {

// The path of one of the project's programs ("bms-tool", "bmc-sim") in the build being tested.
QString programPath(const char* name);

}  // namespace bms::test
