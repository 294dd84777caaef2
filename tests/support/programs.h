#pragma once

#include <QString>

namespace bms::test {

// The path of one of the project's programs ("bms-tool", "bmc-sim") in the build being tested.
QString programPath(const char* name);

// Whether the tests run on Windows (or under Wine), for the few that cannot run there and say so.
bool onWindows();

}  // namespace bms::test
