#pragma once
// What the tests of the calendar's memory share: a data folder of the test's own, and a
// settings file that holds the calendar switched on and one run under way ("Run1", "kept").
#include "model/ScopedDataFolder.h"
#include "platform/profile/ProfileFile.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

class CalendarMemoryFixture : public ::testing::Test {
protected:
  CalendarMemoryFixture();
  ~CalendarMemoryFixture() override;
  static ProfileFile File();

  static const QString kFiles; // "CalendarFiles"
  static const QString kRuns;  // "CalendarRuns"
  QTemporaryDir dir;
  ScopedDataFolder data{dir.path()};
};
