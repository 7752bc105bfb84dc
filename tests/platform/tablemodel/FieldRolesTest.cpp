// How a floating number field shows in a view: a whole value as the whole number it is (a
// view writes it by its digits, where it would write a double to six figures, 1.23457e+08),
// any other as the number it is.
#include "platform/tablemodel/FieldRoles.h"

#include <gtest/gtest.h>

TEST(FieldRoles, AWholeFloatingNumberShowsAsAWholeNumber) {
  const struct {
    double stored;
    QVariant shown;
  } cases[] = {{123456789.0, qlonglong(123456789)},
               {-5.0, qlonglong(-5)},
               {0.0, qlonglong(0)},
               {9007199254740992.0, qlonglong(9007199254740992)},
               {12.5, 12.5},
               {1e20, 1e20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const QVariant shown = FieldRoles::Display(TFieldType::Number, c.stored);
    EXPECT_EQ(shown.typeId(), c.shown.typeId());
    EXPECT_EQ(shown, c.shown);
  }
  EXPECT_FALSE(FieldRoles::Display(TFieldType::Number, QVariant()).isValid());
  EXPECT_EQ(FieldRoles::Edit(TFieldType::Number, 123456789.0), QVariant(123456789.0)) << "the editor gets the number";
}
