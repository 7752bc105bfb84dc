// The cursor the windows of a program table share: new-row defaults by field type, edit
// on an empty table, locate by the beginning of a key, and the rules and display lists
// that windows declare.
#include "model/ModelFixture.h"

#include "platform/engine/EngineConfig.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgDisplayList.h"
#include "programming/framework/PrgRangeRule.h"
#include "programming/framework/TPrgDataSource.h"


namespace {
// Builds a table with one field of each type, a unique index on Number and a second index named
// Name, and opens it for each test.
class DataSource : public ModelFixture {
protected:
  DataSource() {
    table.SetDatabaseName(QLatin1String(EngineConfig::kProgDatabase));
    table.SetTableName(QStringLiteral("Default.Fixture"));
    table.FieldDefs() = {{QStringLiteral("Number"), TFieldType::Short},  {QStringLiteral("Name"), TFieldType::Alpha, 10},
                         {QStringLiteral("Flag"), TFieldType::Logical},  {QStringLiteral("Day"), TFieldType::Date},
                         {QStringLiteral("At"), TFieldType::Time},       {QStringLiteral("Stamp"), TFieldType::DateTime},
                         {QStringLiteral("Cost"), TFieldType::Money},    {QStringLiteral("Raw"), TFieldType::Bytes, 3},
                         {QStringLiteral("Notes"), TFieldType::Memo}};
    table.IndexDefs() = {{QString(), {QStringLiteral("Number")}, true, true},
                         {QStringLiteral("Name"), {QStringLiteral("Name")}, false, false, true}};
    table.CreateTable();
    table.Open();
  }
  // Appends and posts a row with only Number and Name set, so every other field keeps its new-row
  // value.
  void Add(int number, const QString& name) {
    table.Append();
    table.FieldByName(QStringLiteral("Number")).SetAsInteger(number);
    table.FieldByName(QStringLiteral("Name")).SetAsString(name);
    table.Post();
  }
  TField& F(const char* name) { return table.FieldByName(QLatin1String(name)); }

  TTable table;
};

// The source must set a default on Insert for each field type. Short gives 0, Alpha an empty but
// non-null string and Logical false. Date and Time get fixed values and DateTime the clock's now.
// Money gives a non-null 0, Bytes its width of zeros, and Memo stays null.
TEST_F(DataSource, ANewRowGetsTheDefaultOfEachFieldType) {
  TPrgDataSource source(table);
  source.Insert();
  EXPECT_EQ(F("Number").Value(), QVariant(qlonglong(0)));
  EXPECT_EQ(F("Name").Value(), QVariant(QString()));
  EXPECT_FALSE(F("Name").IsNull());
  EXPECT_EQ(F("Flag").Value(), QVariant(false));
  EXPECT_EQ(F("Day").AsDateTime().Date(), QDate(1999, 1, 1));
  EXPECT_EQ(F("At").AsDateTime().Time(), QTime(1, 0));
  EXPECT_EQ(F("Stamp").AsDateTime().ToQDateTime(), QDateTime(QDate(2026, 3, 4), QTime(10, 30))); // the clock's now
  EXPECT_EQ(F("Cost").AsMoney(), 0);
  EXPECT_FALSE(F("Cost").IsNull());
  EXPECT_EQ(F("Raw").AsBytes(), QByteArray(3, '\0'));
  EXPECT_TRUE(F("Notes").IsNull());
}

// A hook added to the source runs after the type defaults, so its Name overrides the empty string.
TEST_F(DataSource, TheTablesOwnHooksRunAfterTheTypeDefaults) {
  TPrgDataSource source(table);
  source.AddNewRecordHook([](TTable& t) { t.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("New")); });
  source.Insert();
  EXPECT_EQ(F("Name").AsString(), QStringLiteral("New"));
}

// Editing a table with no rows must switch to Insert. RecordChanged fires once there, Posted fires
// once on Post, and the table ends with one row.
TEST_F(DataSource, EditOnAnEmptyTableStartsANewRow) {
  TPrgDataSource source(table);
  int changed = 0;
  int posted = 0;
  QObject::connect(&source, &TPrgDataSource::RecordChanged, [&] { ++changed; });
  QObject::connect(&source, &TPrgDataSource::Posted, [&] { ++posted; });
  source.Edit();
  EXPECT_EQ(table.State(), TDataSetState::Insert);
  EXPECT_EQ(changed, 1);
  source.Post();
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(table.RecordCount(), 1);
}

// In Name order, "Abacus" comes before "abbey", and both begin with "ab" in any case. The first
// match is therefore row 3.
TEST_F(DataSource, LocateFindsTheFirstKeyBeginningWithTheValueInAnyCase) {
  Add(1, QStringLiteral("Zebra"));
  Add(2, QStringLiteral("apple"));
  Add(3, QStringLiteral("Abacus"));
  Add(12, QStringLiteral("abbey"));
  TPrgDataSource source(table);
  source.SetIndexName(QStringLiteral("Name"));
  const QStringList byName{QStringLiteral("Name")};
  EXPECT_TRUE(source.LocatePrefix(byName, {QStringLiteral("AB")}));
  EXPECT_EQ(F("Number").AsInteger(), 3);
  // A failed locate leaves the cursor on the row it was on.
  EXPECT_FALSE(source.LocatePrefix(byName, {QStringLiteral("x")}));
  EXPECT_EQ(F("Number").AsInteger(), 3); // stays
  source.SetIndexName(QString());
  const QStringList byNumber{QStringLiteral("Number")};
  // Through the Number index, "12" matches only 12. "1" matches the number 1 whole rather than 12
  // as a text prefix, so it lands on Zebra.
  EXPECT_TRUE(source.LocatePrefix(byNumber, {QStringLiteral("12")}));
  EXPECT_EQ(F("Name").AsString(), QStringLiteral("abbey"));
  EXPECT_FALSE(source.LocatePrefix(byNumber, {QStringLiteral("1x")}));
  EXPECT_TRUE(source.LocatePrefix(byNumber, {QStringLiteral("1")}));
  EXPECT_EQ(F("Name").AsString(), QStringLiteral("Zebra")); // a number matches whole
}

TEST_F(DataSource, ARangeRuleSaysItsLimitAndCorrectsTheValue) {
  Add(1, QStringLiteral("a"));
  struct Case {
    PrgRangeRule rule;
    qint64 value;
    qint64 stored;
    const char* message; // nullptr: in range, nothing shown
  };
  // clamp limits Number to 99 with its own message. reset sends any out-of-range value back to 1
  // and shows the message it is given.
  const PrgRangeRule clamp{QStringLiteral("Number"), 99};
  const PrgRangeRule reset{QStringLiteral("Number"), 99, 1, PrgRangeRule::Correction::Reset, 1,
                           QStringLiteral("Max value is 99")};
  // clamp turns 150 into 99 and -3 into 0, and leaves 99 untouched with no message. reset turns
  // both 150 and 0 into 1 and shows its own text.
  for (const Case& c : {Case{clamp, 150, 99, "Max Value is 99"}, Case{clamp, 99, 99, nullptr},
                        Case{clamp, -3, 0, "Min Value is 0"}, Case{reset, 150, 1, "Max value is 99"},
                        Case{reset, 0, 1, "Max value is 99"}}) {
    prompter.shown.clear();
    table.Edit();
    F("Number").SetAsInteger(c.value);
    // ApplyRangeRule returns true only when the value was in range and nothing was shown.
    EXPECT_EQ(ApplyRangeRule(c.rule, table), c.message == nullptr) << c.value;
    EXPECT_EQ(F("Number").AsInteger(), c.stored) << c.value;
    EXPECT_EQ(prompter.Texts(), c.message ? QStringList{QLatin1String(c.message)} : QStringList()) << c.value;
    // Cancel drops the edit, so each case starts from the stored row.
    table.Cancel();
  }
}

TEST_F(DataSource, AMoneyRuleCountsCentsAndAnEmptyValueCountsAsZero) {
  Add(1, QStringLiteral("a"));
  // With 2 decimals, the max of 9999999 is counted in cents, so the largest value is 99999.99.
  PrgRangeRule cents{QStringLiteral("Cost"), 9999999};
  cents.decimals = 2;
  const PrgRangeRule fromOne{QStringLiteral("Number"), 24, 1, PrgRangeRule::Correction::Reset, 1};
  struct Case {
    const PrgRangeRule* rule;
    QVariant value; // null: the field emptied
    QVariant stored;
    const char* message = "";
  };
  // Both 100000.0 and 99999.996 go past 99999.99 and are clamped to it. A null Cost stays null
  // with no message. The fromOne rule counts a null Number as 0, which is below its min of 1, so
  // it is reset to 1.
  for (const Case& c : {Case{&cents, 99999.99, 99999.99}, Case{&cents, 100000.0, 99999.99, "Max Value is 99999.99"},
                        Case{&cents, 99999.996, 99999.99, "Max Value is 99999.99"}, Case{&cents, QVariant(), QVariant()},
                        Case{&fromOne, QVariant(), qint64(1), "Min Value is 1"}}) {
    prompter.shown.clear();
    table.Edit();
    F(c.rule->field.toLatin1().constData()).SetValue(c.value);
    const bool held = ApplyRangeRule(*c.rule, table);
    const TField& field = F(c.rule->field.toLatin1().constData());
    // The rule holds exactly when the stored value is the one set.
    EXPECT_EQ(held, c.value == c.stored) << c.value.toString().toStdString();
    if (c.stored.isNull()) {
      EXPECT_TRUE(field.IsNull());
    } else {
      EXPECT_DOUBLE_EQ(field.AsFloat(), c.stored.toDouble()) << c.value.toString().toStdString();
    }
    EXPECT_EQ(prompter.Texts(), held ? QStringList() : QStringList{QLatin1String(c.message)});
    table.Cancel();
  }
  EXPECT_EQ(cents.Message(), QStringLiteral("Max Value is 99999.99"));
}

TEST_F(DataSource, ADisplayListShowsTheTextOfAValueAndItsFallbackForOthers) {
  // The third argument is the fallback value. The values 7 and null have no entry and show the
  // text of 0.
  const PrgDisplayList languages({"English", "Chinese", "Korean"}, {0, 1, 2}, 0);
  EXPECT_EQ(languages.TextOf(2), QStringLiteral("Korean"));
  EXPECT_EQ(languages.TextOf(7), QStringLiteral("English"));
  EXPECT_EQ(languages.TextOf(QVariant()), QStringLiteral("English"));
  const PrgDisplayList decimals({"0", "2"}, {0, 2}, 1);
  // With the fallback value 2, an empty value gets the index of 0 rather than that of the
  // fallback. 3 has no entry, so it takes the fallback's index 1.
  EXPECT_EQ(decimals.IndexOf(QVariant()), 0); // empty is sent as 0, not shown as the fallback
  EXPECT_EQ(decimals.IndexOf(3), 1);
  // Numbers turns each text into its numeric value. A value not in the list, such as 0, gets -1,
  // since this list has no fallback.
  const PrgDisplayList periods = PrgDisplayList::Numbers({"12", "24", "36", "48"});
  EXPECT_EQ(periods.IndexOf(qlonglong(36)), 2);
  EXPECT_EQ(periods.IndexOf(0), -1);
  EXPECT_EQ(periods.ValueAt(3), QVariant(qlonglong(48)));
  // The first text is the one for false and the second the one for true.
  const PrgDisplayList flags = PrgDisplayList::Booleans(QStringLiteral("Manual Entry"), QStringLiteral("Scale"));
  EXPECT_EQ(flags.TextOf(true), QStringLiteral("Scale"));
  EXPECT_EQ(flags.TextOf(false), QStringLiteral("Manual Entry"));
}
} // namespace
