// A grid's look-up column: asked once for the rows of a page as the grid reads them, asked
// again once the table it reads changes, and asked alone for the row being edited.
#include "model/ModelFixture.h"

#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/TPrgGridModel.h"

#include <functional>
#include <memory>

namespace {
constexpr int kRows = 600; // two full pages of the grid and part of a third
constexpr int kCodes = 7;  // the rows link the codes 0 .. 6, and code 6 names nothing

std::unique_ptr<TTable> MadeTable(const QString& name, const QList<TFieldDef>& fields) {
  auto table = std::make_unique<TTable>();
  table->SetDatabaseName(QLatin1String(EngineConfig::kProgDatabase));
  table->SetTableName(name);
  table->FieldDefs() = fields;
  table->IndexDefs() = {{QString(), {fields.first().name}, true, true}};
  table->CreateTable();
  table->Open();
  return table;
}

void Fill(TTable& table, int rows, const std::function<QVariantList(int)>& row) {
  TDatabase& db = table.Database();
  db.RunInTransaction([&] {
    for (int n = 1; n <= rows; ++n) {
      const QVariantList values = row(n);
      TQuery(db).Exec(QStringLiteral("INSERT INTO \"%1\" VALUES (?, ?)").arg(table.Structure().name), values);
    }
  });
  table.Refresh();
}

class PrgGridLookup : public ModelFixture {
protected:
  PrgGridLookup() {
    links = MadeTable(QStringLiteral("Default.Links"), {{QStringLiteral("Number"), TFieldType::Long},
                                                          {QStringLiteral("Link"), TFieldType::Long}});
    names = MadeTable(QStringLiteral("Default.Names"), {{QStringLiteral("Code"), TFieldType::Long},
                                                          {QStringLiteral("Name"), TFieldType::Alpha, 10}});
    Fill(*links, kRows, [](int n) { return QVariantList{n, n % kCodes}; });
    Fill(*names, kCodes - 1, [](int n) { return QVariantList{n - 1, QStringLiteral("NAME %1").arg(n - 1)}; });
    source = std::make_unique<TPrgDataSource>(*links);
    grid = std::make_unique<TPrgGridModel>(*source);
    column = grid->AddLookupColumn(QStringLiteral("Named"), 1, [this](const QVariantList& keys) { return Named(keys); }, *names);
    while (grid->canFetchMore()) grid->fetchMore();
  }
  // The name of each code, read afresh; every call counted.
  QVariantList Named(const QVariantList& keys) {
    asked.append(int(keys.size()));
    QVariantList answers;
    for (const QVariant& key : keys) {
      TQuery query(names->Database());
      query.Exec(QStringLiteral("SELECT \"Name\" FROM \"Default.Names\" WHERE \"Code\" = ?"), {key});
      answers << (query.Next() ? query.Value(0) : QVariant());
    }
    return answers;
  }
  QVariant Shown(int row) { return grid->data(grid->index(row, column)); }
  QVariantList ShownAll() {
    QVariantList shown;
    for (int row = 0; row < grid->rowCount(); ++row) shown << Shown(row);
    return shown;
  }

  std::unique_ptr<TTable> links, names;
  std::unique_ptr<TPrgDataSource> source;
  std::unique_ptr<TPrgGridModel> grid;
  int column = -1;
  QList<int> asked; // the number of keys of each call of the look-up
};

TEST_F(PrgGridLookup, TheRowsOfAPageAreLookedUpInOneCallAndKeptWhileNothingChanges) {
  ASSERT_EQ(grid->rowCount(), kRows);
  const QVariantList shown = ShownAll();
  EXPECT_EQ(asked, (QList<int>{256, 256, kRows - 512}));
  EXPECT_EQ(shown[0], QStringLiteral("NAME 1"));  // row 1 links code 1
  EXPECT_EQ(shown[5], QVariant());                // code 6 names nothing
  EXPECT_EQ(shown[599], QStringLiteral("NAME 5")); // row 600 links code 600 % 7 = 5
  EXPECT_EQ(ShownAll(), shown);
  EXPECT_EQ(asked.size(), 3) << "the answers are kept";
}

TEST_F(PrgGridLookup, ANameChangedThroughAnotherCursorIsShownAtOnce) {
  ShownAll();
  TTable other;
  other.SetDatabase(&names->Database());
  other.SetTableName(QStringLiteral("Default.Names"));
  other.Open();
  ASSERT_TRUE(other.FindKey({1}));
  other.Edit();
  other.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("RENAMED"));
  other.Post();
  EXPECT_EQ(Shown(0), QStringLiteral("RENAMED"));
  EXPECT_EQ(asked.size(), 4);
}

// The grid keeps only a few pages of rows and reads a page again when it comes back to
// it: rows another window changed meanwhile (the names did not change) then show their
// new keys, and the names beside them must be those of the new keys.
TEST_F(PrgGridLookup, ARowReadAgainAfterAnotherWindowChangedItsKeyShowsTheNameOfItsNewKey) {
  ShownAll();
  TTable other;
  other.SetDatabase(&links->Database());
  other.SetTableName(QStringLiteral("Default.Links"));
  other.Open();
  ASSERT_TRUE(other.FindKey({1})); // row 1 links code 1
  other.Edit();
  other.FieldByName(QStringLiteral("Link")).SetAsInteger(2);
  other.Post();
  // More rows, so that reading them pushes the first page out of the grid's memory.
  other.Database().RunInTransaction([&] {
    for (int n = kRows + 1; n <= kRows + 3 * 256; ++n) {
      other.Append();
      other.FieldByName(QStringLiteral("Number")).SetAsInteger(n);
      other.FieldByName(QStringLiteral("Link")).SetAsInteger(n % kCodes);
      other.Post();
    }
  });
  while (grid->canFetchMore()) grid->fetchMore();
  ASSERT_EQ(grid->rowCount(), kRows + 3 * 256);
  for (int row = kRows; row < grid->rowCount(); row += 64) Shown(row);
  ASSERT_EQ(grid->data(grid->index(0, 1)).toInt(), 2) << "the row was read again";
  EXPECT_EQ(Shown(0), QStringLiteral("NAME 2"));
  EXPECT_EQ(Shown(1), QStringLiteral("NAME 2")) << "row 2 links code 2 as before";
}

TEST_F(PrgGridLookup, TheRowBeingEditedIsLookedUpAloneWithItsUnpostedKey) {
  ShownAll();
  grid->GoToRow(2); // row 3 links code 3
  source->Edit();
  links->FieldByName(QStringLiteral("Link")).SetAsInteger(4);
  EXPECT_EQ(Shown(2), QStringLiteral("NAME 4"));
  EXPECT_EQ(asked.last(), 1);
  source->Cancel();
  const qsizetype calls = asked.size();
  EXPECT_EQ(Shown(2), QStringLiteral("NAME 3"));
  EXPECT_EQ(asked.size(), calls) << "the stored row's answer is the page's";
}
} // namespace
