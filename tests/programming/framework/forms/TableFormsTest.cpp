// The layout windows of the further tables, each over a table with the fields its layout
// names: every control binds, shows its row and keeps its limit.
#include "FormsFixture.h"

#include "platform/engine/EngineConfig.h"
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"
#include "programming/framework/forms/TableForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {
// Keeps one table and the data source built over it. The windows it opens go into the fixture's
// forms list, so each window lives until the list is cleared.
class TableForms_ : public FormsFixture {
protected:
  // A table with one field for each control of the layout: logical for check boxes and
  // drop-downs of two texts, short for other drop-downs, text otherwise.
  TTable& TableFor(const PrgFormLayout& layout, const QList<TFieldDef>& extra = {}) {
    // Every call uses the same database and table name. A test that builds several tables must
    // therefore close and delete each one before the next call creates it again.
    table.SetDatabaseName(QLatin1String(EngineConfig::kProgDatabase));
    table.SetTableName(QStringLiteral("Default.LayoutFixture"));
    // The extra fields come first. A layout with no controls, as in the discount-category test,
    // gives a table made of the extra fields alone.
    QList<TFieldDef> fields = extra;
    for (const PrgControl& control : layout.controls) {
      TFieldType type = TFieldType::Alpha;
      if (control.kind == PrgControl::Kind::Check) type = TFieldType::Logical;
      // A drop-down with exactly two texts becomes logical, and any other count becomes short. The
      // inventory test relies on this: its two-item scale box shows "Scale", its second text, for
      // the true written below.
      if (control.kind == PrgControl::Kind::Combo)
        type = control.items.Texts().size() == 2 ? TFieldType::Logical : TFieldType::Short;
      // Text fields get a size of 20 and the others 0. That 20 is the limit the binding test
      // expects on a line edit whose control sets no maxLength of its own.
      fields << TFieldDef{control.field, type, type == TFieldType::Alpha ? 20 : 0};
    }
    table.FieldDefs() = fields;
    table.CreateTable();
    table.Open();
    table.Append();
    // The single appended row gets "v" plus the field's position in each text field, so field 0
    // holds "v0". Logical fields get true, and short fields are left unset. This is why the
    // date-time test expects "v0" in its "Time" field.
    for (int i = 0; i < table.FieldCount(); ++i)
      if (table.Fields(i).DataType() == TFieldType::Alpha) table.Fields(i).SetAsString(QStringLiteral("v%1").arg(i));
      else if (table.Fields(i).DataType() == TFieldType::Logical) table.Fields(i).SetAsBoolean(true);
    table.Post();
    // The source is built only after the row is posted. It replaces any earlier source, and Form
    // hands it to each window it creates.
    tableSource = std::make_unique<TPrgDataSource>(table);
    return table;
  }
  TFrmEcrPrgMnt* Form(const char* formClass) {
    // The created window may be null, so the tests assert on it before they use it.
    forms.emplace_back(TFrmEcrPrgMnt::CreateMnt(QLatin1String(formClass), nullptr, nullptr, *tableSource));
    return forms.back().get();
  }
  void TearDown() override {
    // The windows were given the data source by reference, so they are destroyed before the source
    // is reset.
    forms.clear();
    tableSource.reset();
  }

  TTable table;
  std::unique_ptr<TPrgDataSource> tableSource;
};

// For each window class and its layout, every control the layout names must exist. A line edit
// must show its field's string and have the layout's limit, or 20 when the layout gives none. A
// check box must be checked, since every logical field holds true, and a label must show its
// field's string.
TEST_F(TableForms_, EveryLayoutWindowBindsEachControlToItsField) {
  struct Case {
    const char* formClass;
    std::function<PrgFormLayout()> layout;
  };
  // The layouts are functions, so each case builds its layout fresh when the loop calls it.
  for (const Case& c : {Case{"TfrmEcrPrgCrs3000InvtItmFm", TableForms::InvtItm},
                        Case{"TFrmEcrPrgCrs3000CondChainsFm", TableForms::CondChains},
                        Case{"TFrmEcrPrgCrs3000DateTime", TableForms::DateTime},
                        Case{"TFrmEcrPrgCrs3000ProductMixFm", TableForms::ProductMix},
                        Case{"TFrmEcrPrgCrs3000TareTbl", TableForms::Tare}}) {
    // Tags any failure in this pass with the window class, so a failing case can be told apart
    // from the other four.
    SCOPED_TRACE(c.formClass);
    const PrgFormLayout layout = c.layout();
    TableFor(layout);
    TFrmEcrPrgMnt* form = Form(c.formClass);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), layout.caption);
    for (const PrgControl& control : layout.controls) {
      QWidget* widget = form->findChild<QWidget*>(control.name);
      ASSERT_NE(widget, nullptr) << control.name.toStdString();
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        EXPECT_EQ(edit->text(), table.FieldByName(control.field).AsString());
        EXPECT_EQ(edit->maxLength(), control.maxLength > 0 ? control.maxLength : 20) << control.name.toStdString();
      }
      if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        EXPECT_TRUE(box->isChecked());
      }
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        EXPECT_EQ(label->text(), table.FieldByName(control.field).AsString());
      }
    }
    // Tears down in the same order as TearDown, windows before their source. It then deletes the
    // table so the next case can create a table of the same name with its own fields.
    forms.clear();
    tableSource.reset();
    table.Close();
    table.DeleteTable();
  }
}

TEST_F(TableForms_, AnInventoryItemShowsItsFlagsByName) {
  TableFor(TableForms::InvtItm());
  TFrmEcrPrgMnt* form = Form("TfrmEcrPrgCrs3000InvtItmFm");
  auto* quantity = form->findChild<QComboBox*>(QStringLiteral("cbxScale"));
  // The first item is "Manual Entry", yet the box shows "Scale", because the fixture wrote true
  // into the field bound to it.
  EXPECT_EQ(quantity->itemText(0), QStringLiteral("Manual Entry"));
  EXPECT_EQ(quantity->currentText(), QStringLiteral("Scale"));
  auto* inventory = form->findChild<QComboBox*>(QStringLiteral("cbxActualInvt"));
  // In Qt, setCurrentIndex does not emit activated, which is sent only for a user's choice.
  // Emitting it by hand stands in for that choice, so the window writes false into "Actual Invt".
  inventory->setCurrentIndex(0);
  Q_EMIT inventory->activated(0);
  EXPECT_FALSE(table.FieldByName(QStringLiteral("Actual Invt")).AsBoolean());
  EXPECT_EQ(inventory->currentText(), QStringLiteral("Calculated"));
}

// The date-and-time window stands on the window base with its own four buttons: OK posts
// the row (unchanged when nothing changed), Cancel drops the changes.
TEST_F(TableForms_, TheDateAndTimeWindowHasItsOwnFourButtons) {
  TableFor(TableForms::DateTime());
  TFrmEcrPrgMnt* form = Form("TFrmEcrPrgCrs3000DateTime");
  ASSERT_NE(form, nullptr);
  // A failed dynamic_cast shows this window is not a TFrmEcrPrgMntCtrl. The control-panel widgets
  // listed below are therefore expected to be absent.
  EXPECT_EQ(dynamic_cast<TFrmEcrPrgMntCtrl*>(form), nullptr);
  QStringList buttons;
  for (const char* name : {"Button1", "Button2", "Button3", "Button4"}) {
    auto* button = form->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    buttons << button->text();
  }
  EXPECT_EQ(buttons, (QStringList{"OK", "Print", "Cancel", "Help"}));
  for (const char* none : {"btnOK", "btnExport", "btnImport", "PnlCtrl"})
    EXPECT_EQ(form->findChild<QWidget*>(QLatin1String(none)), nullptr) << none;

  // Reads through a second table opened on the same database and table. It sees only what has been
  // posted, not the edit buffer of the window's table.
  const auto stored = [this](const char* field) {
    TTable check(table.DatabaseName(), table.TableName());
    check.Open();
    check.First();
    return check.FieldByName(QLatin1String(field)).Value();
  };
  form->show();
  // Activating the window puts the source into editing. OK (Button1) ends the edit, and the stored
  // values are still the fixture's "v0" and true because nothing was changed.
  form->FormActivate();
  EXPECT_TRUE(tableSource->Editing());
  form->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
  EXPECT_FALSE(tableSource->Editing());
  EXPECT_EQ(stored("Time"), QStringLiteral("v0"));
  EXPECT_TRUE(stored("Sunday").toBool());

  form->show();
  form->FormActivate();
  // The click turns Sunday from true to false. Cancel (Button3) then drops that change, so the
  // stored value stays true and the window is hidden.
  form->findChild<QCheckBox*>(QStringLiteral("chkSunday"))->click();
  form->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
  EXPECT_TRUE(stored("Sunday").toBool());
  EXPECT_FALSE(form->isVisible());
}

TEST_F(TableForms_, TheDiscountCategoriesAreANavigatorAndAGridOnly) {
  // An empty layout with two extra fields gives a table of just "Number" (short) and a
  // 12-character "Description".
  TableFor({}, {{QStringLiteral("Number"), TFieldType::Short}, {QStringLiteral("Description"), TFieldType::Alpha, 12}});
  TFrmEcrPrgMnt* form = Form("TFrmEcrPrgCrs3000DiscoCatFm");
  form->show();
  EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("DBNavigator"))->isVisible());
  EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("DBGrid1"))->isVisible());
  // Each named widget is dereferenced without a null check, so the window must contain all of
  // them, only hidden.
  for (const char* hidden : {"btnCopy", "btnPrint", "btnDetail", "btnExport", "btnImport", "PnlBtm", "lblCount"})
    EXPECT_FALSE(form->findChild<QWidget*>(QLatin1String(hidden))->isVisible()) << hidden;
}
} // namespace
