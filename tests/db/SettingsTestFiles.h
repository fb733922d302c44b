#pragma once

#include "TestFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

// Small file helpers for the settings tests: every file is written and compared as raw bytes.
namespace settings_test {

using vediv::testing::readBytes;
using vediv::testing::writeBytes;

} // namespace settings_test
