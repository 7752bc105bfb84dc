// A value no register can use, typed into a program's grid, is refused with its field's
// own reason and the row keeps its value; the value at the limit is taken.
#include "PluFormsFixture.h"

#include "crs3000/tEcrCrs3000.h"
#include "platform/engine/TTable.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"

namespace {
class GridLimits : public PluFormsFixture {
protected:
  // Types the text into the field's cell of the grid's first row; the message shown, empty
  // when the cell took it.
  QString Typed(TFrmEcrPrgMntGrd& grid, const char* field, const QString& text) {
    TPrgGridModel& model = *grid.Model();
    const int column = Table().FieldByName(QLatin1String(field)).Index();
    prompter.shown.clear();
    const bool taken = model.setData(model.index(0, column), text, Qt::EditRole);
    const QString shown = prompter.Texts().value(0);
    EXPECT_EQ(taken, shown.isEmpty()) << field;
    return shown;
  }
};
} // namespace

TEST_F(GridLimits, AValueNoRegisterCanUseIsRefusedWhereItIsTyped) {
  const struct {
    const char* program;
    QVariantMap row;
    const char* field;
    const char* refused;
    const char* refusal;
    const char* taken;
  } cases[] = {
      {"tEcrPrgCrs3000Employee", {{"Number", 1}}, "Job Code1", "21", "Max Value is 20", "20"},
      {"tEcrPrgCrs3000Employee", {{"Number", 1}}, "Pay Rate2", "51", "Max Value is 50", "50"},
      {"tEcrPrgCrs3000Coupon", {{"Number", 1}}, "StartMonth", "13", "Max Value is 12", "12"},
      {"tEcrPrgCrs3000Coupon", {{"Number", 1}}, "EndDay", "32", "Max Value is 31", "31"},
      {"tEcrPrgCrs3000TaxTable", {}, "Break 72", "1004", "Max Value is 999", "999"},
      {"tEcrPrgCrs3000PLU", {{"Memory Number", 1}, {"PluCode", 5}}, "Coupon1", "51",
       "Max Value is 50, the coupons of the register's memory allocation", "50"},
      {"tEcrPrgCrs3000PLU", {{"Memory Number", 1}, {"PluCode", 5}}, "Gift", "4", "Max Value is 3", "3"},
      // The number a received byte FF reads as is the register's, not one to type.
      {"tEcrPrgCrs3000DrwrAssign", {{"Number", 1}}, "Drawer", "1255", "Max Value is 99", "99"},
  };
  // The register allocates 50 coupons.
  dynamic_cast<tEcrCrs3000&>(*driver).EcrSizes.Set(int(TEcrSizes::FieldNames().indexOf(QStringLiteral("Coupon"))), 50);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.field);
    tEcrPrg& program = Program(c.program);
    if (!c.row.isEmpty() && program.OpenTable().IsEmpty()) Store(program, {c.row});
    auto* grid = Make<TFrmEcrPrgMntGrd>(program, QStringLiteral("TFrmEcrPrgMntGrd"));
    ASSERT_NE(grid, nullptr);
    const QVariant before = Table().FieldByName(QLatin1String(c.field)).Value();
    EXPECT_EQ(Typed(*grid, c.field, QLatin1String(c.refused)), QLatin1String(c.refusal));
    EXPECT_EQ(Table().FieldByName(QLatin1String(c.field)).Value(), before);
    EXPECT_EQ(Typed(*grid, c.field, QLatin1String(c.taken)), QString());
    EXPECT_EQ(Table().FieldByName(QLatin1String(c.field)).AsInteger(), QByteArray(c.taken).toLongLong());
    forms.clear();
    source.reset();
    program.CloseTable();
  }
}

// A function key typed on the keyboard is a key of the catalogue: function 300, which a
// register may hold, is refused where it is typed; function 113 is taken.
TEST_F(GridLimits, AKeyboardFunctionOutsideTheCatalogueIsRefusedWhereItIsTyped) {
  tEcrPrg& keyboard = Program("tEcrPrgCrs3000Kbrd");
  TTable& table = keyboard.OpenTable();
  table.Edit();
  table.FieldByName(QStringLiteral("Function")).SetAsBoolean(true);
  table.FieldByName(QStringLiteral("Value")).SetAsInteger(12);
  table.Post();
  auto* grid = Make<TFrmEcrPrgMntGrd>(keyboard, QStringLiteral("TFrmEcrPrgMntGrd"));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(Typed(*grid, "Value", QStringLiteral("300")), QStringLiteral("Field \"Value\": 300 is no function key of the catalogue"));
  EXPECT_EQ(Table().FieldByName(QStringLiteral("Value")).AsInteger(), 12);
  EXPECT_EQ(Typed(*grid, "Value", QStringLiteral("113")), QString());
  EXPECT_EQ(Table().FieldByName(QStringLiteral("Value")).AsInteger(), 113);
}
