// A date or time picker in a layout takes the text a user types in that layout, whether the
// user typed over the whole text, clicked at its start or had its first part selected.
#include "PickerTyping.h"
#include "widgets/WdgPickerLayout.h"

#include <QDateEdit>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {
const PickerStart kStarts[] = {PickerStart::ClickAtStart, PickerStart::SelectAll, PickerStart::FirstPartSelected};

TEST(WdgPickerLayout, ATimeTypedInTheLayoutIsTaken) {
  const struct {
    const char* layout;
    const char* typed;
    QTime taken;
  } cases[] = {{"HH:mm:ss", "09:34:00", QTime(9, 34)},       {"HH:mm:ss", "23:01:44", QTime(23, 1, 44)},
               {"h:mm:ss AP", "9:34:00 PM", QTime(21, 34)},  {"h:mm:ss AP", "11:01:44 PM", QTime(23, 1, 44)},
               {"h:mm:ss AP", "1:05:00 PM", QTime(13, 5)},   {"h:mm AP", "1:05 PM", QTime(13, 5)},
               {"HH:mm", "07:45", QTime(7, 45)},             {"H.mm.ss", "9.05.07", QTime(9, 5, 7)}};
  for (const PickerStart start : kStarts) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.layout) + " typed " + c.typed + " from start " + std::to_string(int(start)));
      QTimeEdit picker;
      WdgPickerLayout(picker, QString::fromLatin1(c.layout));
      picker.setTime(QTime(6, 30));
      ASSERT_TRUE(TypeIntoPicker(picker, QString::fromLatin1(c.typed), start));
      EXPECT_EQ(picker.time(), c.taken);
      EXPECT_EQ(picker.text().toStdString(), c.typed);
    }
  }
}

TEST(WdgPickerLayout, ADateTypedInTheLayoutIsTaken) {
  const struct {
    const char* layout;
    const char* typed;
    QDate taken;
  } cases[] = {{"dd.MM.yyyy", "01.03.2027", QDate(2027, 3, 1)}, {"M/d/yyyy", "3/1/2027", QDate(2027, 3, 1)},
               {"M/d/yyyy", "12/31/2027", QDate(2027, 12, 31)}, {"M/d/yyyy", "1/15/2027", QDate(2027, 1, 15)},
               {"d.M.yyyy", "4.12.2026", QDate(2026, 12, 4)},   {"d.M.yyyy", "1.3.2027", QDate(2027, 3, 1)}};
  for (const PickerStart start : kStarts) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.layout) + " typed " + c.typed + " from start " + std::to_string(int(start)));
      QDateEdit picker;
      WdgPickerLayout(picker, QString::fromLatin1(c.layout));
      picker.setDate(QDate(2026, 12, 14));
      ASSERT_TRUE(TypeIntoPicker(picker, QString::fromLatin1(c.typed), start));
      EXPECT_EQ(picker.date(), c.taken);
      EXPECT_EQ(picker.text().toStdString(), c.typed);
    }
  }
}
} // namespace
