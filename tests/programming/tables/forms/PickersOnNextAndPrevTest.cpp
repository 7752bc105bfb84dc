// The detail windows that show a row's dates and times in pickers, moved with Next and Prev
// while a text is being typed into a picker: by a click on their buttons (which takes no
// focus from the picker), by Ctrl+N and Ctrl+P, and by their menu entries. A text that is a
// date or time goes into the row it was typed in; one that is none is refused with its
// reason, as OK refuses it, and the window stays on its row; a row's pickers show and store
// that row's own values, never another row's.
#include "PickerTyping.h"
#include "PluFormsFixture.h"
#include "ShownDateTimes.h"

#include "platform/sys/TDateTime.h"
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"
#include "programming/framework/forms/TPrgNavButton.h"
#include "programming/tables/forms/FunctionKeyForms.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <random>

namespace {
QString Latin(const char* text) { return QString::fromLatin1(text); }

enum class PickerKind { Date, Time };

// A picker of a window and the field (or fields) of the row it shows: its value is a QDate
// or a QTime.
struct Picker {
  const char* name;
  PickerKind kind;
  std::function<QVariant(TTable&)> read;
  std::function<void(TTable&, const QVariant&)> write;
};

// The date or the time of a field's date-time (a date field's, a time field's, or one of a
// moment kept whole): writing it keeps the other part.
Picker FieldPart(const char* picker, const char* name, PickerKind kind) {
  const QString field = Latin(name);
  const auto moment = [field](TTable& row) { return row.FieldByName(field).AsDateTime().ToQDateTime(); };
  return {picker, kind,
          [moment, kind](TTable& row) {
            return kind == PickerKind::Date ? QVariant(moment(row).date()) : QVariant(moment(row).time());
          },
          [field, moment, kind](TTable& row, const QVariant& value) {
            const QDateTime was = moment(row);
            const QDateTime now = kind == PickerKind::Date ? QDateTime(value.toDate(), was.time())
                                                           : QDateTime(was.date(), value.toTime());
            row.FieldByName(field).SetAsDateTime(TDateTime::FromQDateTime(now));
          }};
}

// A coupon's date: its month, day and two-digit year (90 to 99 the 1990s).
Picker CouponDate(const char* picker, const char* prefix) {
  const QString field = Latin(prefix);
  return {picker, PickerKind::Date,
          [field](TTable& row) {
            const int year = int(row.FieldByName(field + Latin("Year")).AsInteger());
            const int month = int(row.FieldByName(field + Latin("Month")).AsInteger());
            const int day = int(row.FieldByName(field + Latin("Day")).AsInteger());
            return QVariant(QDate(year < 90 ? 2000 + year : 1900 + year, month, day));
          },
          [field](TTable& row, const QVariant& value) {
            const QDate date = value.toDate();
            row.FieldByName(field + Latin("Month")).SetAsInteger(date.month());
            row.FieldByName(field + Latin("Day")).SetAsInteger(date.day());
            row.FieldByName(field + Latin("Year")).SetAsInteger(date.year() % 100);
          }};
}

struct DetailWindow {
  const char* name;
  const char* program;
  const char* numberField;
  QList<Picker> pickers;
  // Sets the row's other fields so that each of its pickers is offered (none greyed).
  std::function<void(TTable&)> ready;
};

void SetFields(TTable& row, const QVariantMap& values) {
  for (auto it = values.cbegin(); it != values.cend(); ++it) row.FieldByName(it.key()).SetValue(it.value());
}

QList<DetailWindow> PickerWindows() {
  return {
      {"TimeActivate", "tEcrPrgCrs3000TimeActivate", "Number",
       {FieldPart("dtpStartTime", "Start Time", PickerKind::Time),
        FieldPart("dtpStoptime", "Stop Time", PickerKind::Time)},
       [](TTable& row) { SetFields(row, {{Latin("Disable Start"), false}, {Latin("Disable Stop"), false}}); }},
      {"Polling", "tEcrPrgCrs3000Polling", "Number", {FieldPart("dtpTime", "Time", PickerKind::Time)},
       [](TTable& row) { SetFields(row, {{Latin("Disabled"), false}}); }},
      {"PriceSchedule", "tEcrPrgCrs3000PriceSchedule", "Number",
       {FieldPart("dtpStart", "Start", PickerKind::Date), FieldPart("dtpStop", "Stop", PickerKind::Date),
        FieldPart("dtpStartTime", "Start Time", PickerKind::Time),
        FieldPart("dtpStopTime", "Stop Time", PickerKind::Time)},
       [](TTable& row) { SetFields(row, {{Latin("Disabled"), false}}); }},
      {"Coupon", "tEcrPrgCrs3000Coupon", "Number",
       {CouponDate("dtpStartDate", "Start"), CouponDate("dtpEndDate", "End")},
       [](TTable& row) {
         QVariantMap fields{{Latin("Descriptor"), Latin("COUPON")}, {Latin("Price/Halo"), 1.0}, {Latin("CLU"), 0},
                            {Latin("Repeat"), 0}, {Latin("Discount"), 0}, {Latin("AllAny"), 1}};
         for (int link = 1; link <= 5; ++link) {
           fields.insert(Latin("DC%1").arg(link), 0);
           fields.insert(Latin("ReqQty%1").arg(link), 0);
           fields.insert(Latin("PluDc%1").arg(link), 1);
         }
         SetFields(row, fields);
       }},
      {"PluSaleList", "tEcrPrgCrs3000PLUSale", "List Num",
       {FieldPart("dtpBegin", "List Begin Date", PickerKind::Date),
        FieldPart("dtpBeginTime", "List Begin Date", PickerKind::Time),
        FieldPart("dtpEnd", "List End Date", PickerKind::Date),
        FieldPart("dtpEndTime", "List End Date", PickerKind::Time)},
       [](TTable&) {}},
  };
}

// A row's own value for a picker: every row and picker a different one (the first two rows'
// first times 09:00 and 14:00).
QVariant RowValue(int row, int picker, PickerKind kind) {
  if (kind == PickerKind::Time) return QTime((9 + 5 * row + 3 * picker) % 24, (15 * picker) % 60);
  return QDate(2027, 1, 4).addDays(37 * row + 3 * picker);
}

QString RefusalOf(PickerKind kind, const QString& typed) {
  return QStringLiteral("'%1' is not a valid %2").arg(typed, kind == PickerKind::Date ? Latin("date") : Latin("time"));
}

// What the user types: a date in the layout "M/d/yyyy", a time on the 24-hour clock.
QString TypedText(const QVariant& value, PickerKind kind) {
  if (kind == PickerKind::Date) return value.toDate().toString(Latin("M/d/yyyy"));
  return value.toTime().toString(Latin("HH:mm"));
}

enum class Way { Click, Key, Menu };
const Way kWays[] = {Way::Click, Way::Key, Way::Menu};

std::string WayName(Way way) {
  switch (way) {
  case Way::Click: return "clicked";
  case Way::Key: return "by its key";
  case Way::Menu: return "by its menu entry";
  }
  return {};
}

using TableValues = QList<QList<QVariant>>;

std::string Listed(const TableValues& rows) {
  QStringList lines;
  for (const QList<QVariant>& row : rows) {
    QStringList values;
    for (const QVariant& value : row) values << value.toString();
    lines << values.join(QLatin1Char(' '));
  }
  return lines.join(Latin(" | ")).toStdString();
}

void PrintTo(const DetailWindow& window, std::ostream* out) { *out << window.name; }

class PickersOnNextAndPrev : public PluFormsFixture, public ::testing::WithParamInterface<DetailWindow> {
protected:
  PickersOnNextAndPrev() { RegisterFunctionKeyForms(); } // the time activation's window among them

  tEcrPrg& Prg() { return Program(GetParam().program); }

  // Gives every row its own values (three rows at least), and shows the window on the row.
  TFrmEcrPrgMntCtrlDtl* Open(int row) {
    forms.clear();
    if (source && source->Editing()) source->Cancel();
    TTable& table = Prg().OpenTable();
    for (int number = table.RecordCount() + 1; number <= 3; ++number) {
      table.Append();
      table.FieldByName(Latin(GetParam().numberField)).SetAsInteger(number);
      table.Post();
    }
    table.First();
    for (int place = 0; !table.Eof(); ++place, table.Next()) {
      table.Edit();
      GetParam().ready(table);
      for (int picker = 0; picker < GetParam().pickers.size(); ++picker) {
        const Picker& p = GetParam().pickers[picker];
        p.write(table, RowValue(place, picker, p.kind));
      }
      table.Post();
    }
    if (!source) source = std::make_unique<TPrgDataSource>(table);
    source->First();
    for (int place = 0; place < row; ++place) source->Next();
    auto* detail = Make<TFrmEcrPrgMntCtrlDtl>(Prg(), Prg().GetDetailFormClass());
    EXPECT_NE(detail, nullptr);
    if (detail) Activate(detail);
    return detail;
  }

  QDateTimeEdit* PickerIn(QWidget& detail, const Picker& picker) {
    auto* edit = detail.findChild<QDateTimeEdit*>(Latin(picker.name));
    EXPECT_NE(edit, nullptr) << picker.name;
    return edit;
  }

  // What the window's pickers show, in the order of the window's pickers.
  QList<QVariant> ShownValues(QWidget& detail) {
    QList<QVariant> values;
    for (const Picker& picker : GetParam().pickers) {
      const QDateTimeEdit* edit = PickerIn(detail, picker);
      if (!edit) values << QVariant();
      else values << (picker.kind == PickerKind::Date ? QVariant(edit->date()) : QVariant(edit->time()));
    }
    return values;
  }

  // Every stored row's values, read through a cursor of its own.
  TableValues StoredRows() {
    TTable check(Table().DatabaseName(), Table().TableName());
    check.Open();
    TableValues rows;
    for (check.First(); !check.Eof(); check.Next()) {
      QList<QVariant> row;
      for (const Picker& picker : GetParam().pickers) row << picker.read(check);
      rows << row;
    }
    return rows;
  }

  int Row() { return Table().RecNo() - 1; }

  // What the window said since the last look, one text after the other.
  std::string Said() { return Shown().join(Latin(" | ")).toStdString(); }

  static void Move(TFrmEcrPrgMntCtrlDtl& detail, bool next, Way way) {
    switch (way) {
    case Way::Click: return QTest::mouseClick(next ? detail.NextButton : detail.PrevButton, Qt::LeftButton);
    case Way::Key: return QTest::keyClick(Focus(detail), next ? Qt::Key_N : Qt::Key_P, Qt::ControlModifier);
    case Way::Menu: return detail.findChild<QAction*>(Latin(next ? "Next1" : "Prev1"))->trigger();
    }
  }

  // The control that has the focus in the window (the window when none has).
  static QWidget* Focus(QWidget& detail) {
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == &detail ? focus : &detail;
  }

  const ScopedProgramRegion region{QLocale(QLocale::English, QLocale::UnitedStates)};
};

std::string WindowName(const ::testing::TestParamInfo<DetailWindow>& info) { return info.param.name; }

// For each picker: a text typed over it, then Next or Prev pressed in each way. A date or
// time goes into the row it was typed in and the window shows the next row's own values; a
// text that is none is refused with its reason, the window stays on its row with the row's
// values, and the next press moves. Leaving the picker then says nothing: no text of the
// row before is left in it. OK then stores each row's own values.
TEST_P(PickersOnNextAndPrev, ATextTypedGoesIntoItsOwnRowOrIsRefusedAndTheWindowStays) {
  const QList<Picker>& pickers = GetParam().pickers;
  for (int index = 0; index < pickers.size(); ++index) {
    const Picker& picker = pickers[index];
    const QVariant value = picker.kind == PickerKind::Date ? QVariant(QDate(2028, 2, 29)) : QVariant(QTime(11, 45));
    const QString refused = picker.kind == PickerKind::Date ? Latin("2/30/2027") : Latin("25:10");
    for (const bool valid : {true, false}) {
      for (const bool next : {true, false}) {
        for (const Way way : kWays) {
          const QString typed = valid ? TypedText(value, picker.kind) : refused;
          SCOPED_TRACE(std::string(picker.name) + " typed " + typed.toStdString() + ", then " +
                       (next ? "Next " : "Prev ") + WayName(way));
          const int from = next ? 0 : 1;
          const int to = next ? 1 : 0;
          TFrmEcrPrgMntCtrlDtl* detail = Open(from);
          ASSERT_NE(detail, nullptr);
          QDateTimeEdit* edit = PickerIn(*detail, picker);
          ASSERT_NE(edit, nullptr);
          TableValues expected = StoredRows();
          ASSERT_GE(expected.size(), 2);
          ASSERT_EQ(ShownValues(*detail), expected[from]);
          ASSERT_TRUE(TypeIntoPicker(*edit, typed, PickerStart::SelectAll));
          Move(*detail, next, way);
          if (valid) {
            expected[from][index] = value;
          } else {
            EXPECT_EQ(Said(), RefusalOf(picker.kind, typed).toStdString());
            EXPECT_EQ(Row(), from) << "the window stays on its row";
            EXPECT_EQ(ShownValues(*detail), expected[from]);
            EXPECT_EQ(StoredRows(), expected);
            Move(*detail, next, way);
          }
          EXPECT_EQ(Said(), "");
          EXPECT_EQ(Row(), to);
          EXPECT_EQ(ShownValues(*detail), expected[to]) << "the row's own values";
          QTest::keyClick(edit, Qt::Key_Tab);
          EXPECT_EQ(Said(), "") << "leaving the picker refuses nothing";
          EXPECT_EQ(ShownValues(*detail), expected[to]);
          detail->btnOK->click();
          EXPECT_EQ(Said(), "");
          EXPECT_EQ(StoredRows(), expected) << Listed(StoredRows()) << "\nexpected " << Listed(expected);
        }
      }
    }
  }
}

// The rows as the window should leave them: what is stored, what the pickers show, and the
// refusal of a text being typed that is no date or time.
struct RowsModel {
  TableValues stored;
  QList<QVariant> shown;
  int row = 0;
  std::optional<QString> refusal;
  QStringList said; // what the step should have said
};

// Random steps against the model: typing a date or time, or a text that is none, into a
// picker; Next, Prev or OK in any of their ways (OK's key is Ctrl+O); Cancel clicked.
// After OK and Cancel the window is shown again, as the grid's Detail does. After every
// step the window must have said what the model says, be on the model's row, show its
// values and have stored its rows. A failure names its seed and the steps to it.
TEST_P(PickersOnNextAndPrev, RandomTypingAndMovesKeepEveryRowsOwnValues) {
  const QList<Picker>& pickers = GetParam().pickers;
  const QString refusedTimes[] = {Latin("25:10"), Latin("14:75"), Latin("9:99")};
  const QString refusedDates[] = {Latin("2/30/2027"), Latin("13/1/2027"), Latin("4/31/2028")};
  for (const unsigned seed : {11u, 23u, 37u, 41u, 53u, 67u}) {
    std::mt19937 random(seed);
    const auto below = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    TFrmEcrPrgMntCtrlDtl* detail = Open(0);
    ASSERT_NE(detail, nullptr);
    RowsModel model{StoredRows(), {}, 0, std::nullopt, {}};
    model.shown = model.stored[0];
    const int last = int(model.stored.size()) - 1;
    QStringList steps;
    const auto takeRow = [&model] {
      if (model.refusal) model.said << *model.refusal;
      const bool refused = model.refusal.has_value();
      model.refusal.reset();
      if (!refused) model.stored[model.row] = model.shown;
      return !refused;
    };
    for (int step = 0; step < 24; ++step) {
      switch (below(6)) {
      case 0:
      case 1: {
        const int index = below(int(pickers.size()));
        const Picker& picker = pickers[index];
        const bool valid = below(2) == 0;
        const QVariant value = picker.kind == PickerKind::Date ? QVariant(QDate(2027, 1, 1).addDays(below(1460)))
                                                         : QVariant(QTime(below(24), below(60)));
        const QString typed = valid ? TypedText(value, picker.kind)
                                    : (picker.kind == PickerKind::Date ? refusedDates : refusedTimes)[below(3)];
        steps << Latin("%1 typed %2").arg(Latin(picker.name), typed);
        if (model.refusal) model.said << *model.refusal;
        model.refusal.reset();
        if (valid) model.shown[index] = value;
        else model.refusal = RefusalOf(picker.kind, typed);
        QDateTimeEdit* edit = PickerIn(*detail, picker);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(TypeIntoPicker(*edit, typed, PickerStart::SelectAll));
        break;
      }
      case 2:
      case 3: {
        const bool next = below(2) == 0;
        const Way way = kWays[below(3)];
        steps << Latin("%1 %2").arg(Latin(next ? "Next" : "Prev"), QString::fromStdString(WayName(way)));
        if (takeRow()) {
          model.row = std::clamp(model.row + (next ? 1 : -1), 0, last);
          model.shown = model.stored[model.row];
        }
        Move(*detail, next, way);
        break;
      }
      case 4: {
        const Way way = kWays[below(3)];
        steps << Latin("OK %1").arg(QString::fromStdString(WayName(way)));
        const bool closes = takeRow();
        switch (way) {
        case Way::Click: QTest::mouseClick(detail->btnOK, Qt::LeftButton); break;
        case Way::Key: QTest::keyClick(Focus(*detail), Qt::Key_O, Qt::ControlModifier); break;
        case Way::Menu: detail->findChild<QAction*>(Latin("OK1"))->trigger(); break;
        }
        EXPECT_EQ(detail->isVisible(), !closes) << steps.join(Latin(", ")).toStdString();
        if (closes) Activate(detail);
        break;
      }
      default:
        steps << Latin("Cancel clicked");
        model.refusal.reset();
        model.shown = model.stored[model.row];
        QTest::mouseClick(detail->btnCancel, Qt::LeftButton);
        EXPECT_FALSE(detail->isVisible()) << steps.join(Latin(", ")).toStdString();
        Activate(detail);
        break;
      }
      const std::string trace = "seed " + std::to_string(seed) + ": " + steps.join(Latin(", ")).toStdString();
      const QStringList said = Shown();
      const QList<QVariant> shown = ShownValues(*detail);
      const TableValues stored = StoredRows();
      const bool kept = said == model.said && Row() == model.row && shown == model.shown && stored == model.stored;
      EXPECT_TRUE(kept) << trace << "\nsaid " << said.join(Latin("; ")).toStdString() << ", expected "
                        << model.said.join(Latin("; ")).toStdString() << "\nrow " << Row() << ", expected " << model.row
                        << "\nshown " << Listed({shown}) << ", expected " << Listed({model.shown}) << "\nstored "
                        << Listed(stored) << "\nexpected " << Listed(model.stored);
      model.said.clear();
      if (!kept) break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DetailWindows, PickersOnNextAndPrev, ::testing::ValuesIn(PickerWindows()), WindowName);
} // namespace
