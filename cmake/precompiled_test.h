// What the test programs add to the tool's precompiled headers: GoogleTest and Qt's test
// helpers, included by nearly every test source.
#pragma once

#include "precompiled_qt.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
