// Receives program tables through the program base's generic path, as a received program
// is saved: the work file read, every record decoded by its record layout into a staging
// copy, and the local table replaced in one transaction. Two tables: a fixture of 10,000
// rows (100 blocks of 100 records of 40 bytes: a text, two money fields, two counts, three
// flags and a plain byte) and the special item stock full to the 9,999 rows the register's
// four-digit count allows, the largest of the register tables built. The same rows are
// also inserted raw with prepared statements of the database library into a table of the
// same structure. Then each table is sent (every row encoded into a block file) against a
// plain select of the same rows that reads every column. A third table is the PLU
// program with its look-ups: 10,000 records of 50 bytes in 250 blocks, one in a hundred a
// look-up among the PLUs, received into the PLU and look-up tables and sent back as one
// transfer (the PLUs at their places, the look-ups after them). Prints both pairs of rates and
// their ratios, how many rows the maintenance grid reads to show its first page of the
// 10,000-row table, and how many it reads scrolled from top to bottom of the PLU table,
// with the queries its "LkupPlu" column makes on the way.
#include "BenchHome.h"
#include "BenchWorkFile.h"
#include "RawSqliteInsert.h"
#include "tBenchTablePrg.h"

#include "model/TBlockFileReader.h"
#include "model/tEcr.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/tables/plu/PluLookup.h"
#include "programming/tables/plu/tEcrPrgCrs3000Lkup.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"
#include "programming/tables/tEcrPrgCrs3000SpItmStk.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {
using namespace BenchWorkFile;

constexpr double kTarget = 0.3;
constexpr int kGridPage = 40; // rows a maintenance grid shows at once, with room to spare

// One program table measured: its rows as the register sends them and as a raw insert
// binds them, and the best rates seen.
struct Case {
  const char* name;
  int rows;
  int perBlock;
  std::function<QByteArray(int n)> record; // row n, from 1
  RawSqliteInsert::Binder bind;
  // The programs of the table, the one received and sent first.
  std::function<std::vector<std::unique_ptr<tEcrPrg>>(tEcr&)> make;
  // Each program's ordering field for the plain select, in the order of make.
  std::vector<const char*> orderBy = {"Number"};
  int sentBlocks = 0; // 0: as many as received
  double rawInsertRate = 0;
  double receiveRate = 0;
  double selectRate = 0;
  double sendRate = 0;

  int Blocks() const { return (rows + perBlock - 1) / perBlock; }
  int SentBlocks() const { return sentBlocks > 0 ? sentBlocks : Blocks(); }
};

// The fixture's values of row n, as the register sends them and as they are stored.
QByteArray Descriptor(int n) { return QByteArray("ITEM ").append(QByteArray::number(n).rightJustified(5, '0')).leftJustified(20, ' '); }
qint64 PriceCents(int n) { return n * 7 % 100000; }
int Count(int n) { return n % 1000; }
qint64 CostCents(int n) { return n * 3 % 100000; }
int Code(int n) { return 100000 + n; }
int Flags(int n) { return (n % 2) | (n % 3 == 0 ? 2 : 0) | (n % 5 == 0 ? 4 : 0); }
int Group(int n) { return n % 20; }

// The special item stock's values of row n.
int PluCode(int n) { return 100000 + n * 37 % 900000; }
int Stock(int n) { return n * 13 % 20000; }
bool Out(int n) { return n % 11 == 0; }

// The PLU memory's values of record n: one in a hundred a look-up (number n / 100), the
// others PLU n.
constexpr int kLookupEvery = 100;
bool IsLookup(int n) { return n % kLookupEvery == kLookupEvery / 2; }
QByteArray PluDescriptor(int n) { return QByteArray("PLU ").append(QByteArray::number(n).rightJustified(6, '0')).leftJustified(12, ' '); }
QByteArray PluRecordOf(int n) {
  if (IsLookup(n))
    return Bcd(999000 + n / kLookupEvery, 3, false) + QByteArray(1, '\0') + PluDescriptor(n) + QByteArray(1, '\1') +
           QByteArray(1, '\1') + Bcd(n, 3, false) + Bcd(n + 1, 3, false) + QByteArray(15, '\0') + QByteArray(11, '\0');
  return Bcd(n, 3, false) + QByteArray(1, '\1') + PluDescriptor(n) + Bcd(PriceCents(n), 4) + char(Flags(n)) +
         char(Flags(n + 1)) + char(Flags(n + 2)) + QByteArray(8, '\0') + Bcd(Count(n), 2) + QByteArray(4, '\0') +
         Bcd(Group(n), 1, false) + QByteArray(1, '\0') + Bcd(Code(n), 3, false) + QByteArray(8, '\0');
}

template <class... Program>
std::vector<std::unique_ptr<tEcrPrg>> Made(tEcr& driver) {
  std::vector<std::unique_ptr<tEcrPrg>> programs;
  (programs.push_back(tEcrFnct::New<Program>(&driver)), ...);
  return programs;
}

Case Fixture() {
  return {"10000-row fixture table", 10000, tBenchTablePrg::kPerBlock,
          [](int n) {
            return Descriptor(n) + Bcd(PriceCents(n), 4) + Bcd(Count(n), 3, false) + Bcd(CostCents(n), 4) +
                   Bcd(Code(n), 3, false) + char(Flags(n)) + char(Group(n)) + QByteArray(4, '\0');
          },
          [](sqlite3_stmt* insert, int row) {
            const int n = row + 1;
            sqlite3_bind_int64(insert, 1, n);
            RawSqliteInsert::BindText(insert, 2, Descriptor(n));
            sqlite3_bind_double(insert, 3, PriceCents(n) / 100.0);
            sqlite3_bind_int64(insert, 4, Count(n));
            sqlite3_bind_double(insert, 5, CostCents(n) / 100.0);
            sqlite3_bind_int64(insert, 6, Code(n));
            sqlite3_bind_int64(insert, 7, Flags(n) & 1);
            sqlite3_bind_int64(insert, 8, (Flags(n) >> 1) & 1);
            sqlite3_bind_int64(insert, 9, (Flags(n) >> 2) & 1);
            sqlite3_bind_int64(insert, 10, Group(n));
          },
          Made<tBenchTablePrg>};
}

Case SpecialItemStock() {
  return {"9999-row special item stock", 9999, 255,
          [](int n) { return Bcd(PluCode(n), 3, false) + Bcd(Stock(n), 3) + char(Out(n) ? 1 : 0); },
          [](sqlite3_stmt* insert, int row) {
            const int n = row + 1;
            sqlite3_bind_int64(insert, 1, n);
            sqlite3_bind_int64(insert, 2, PluCode(n));
            sqlite3_bind_int64(insert, 3, Stock(n));
            sqlite3_bind_int64(insert, 4, Out(n) ? 1 : 0);
          },
          Made<tEcrPrgCrs3000SpItmStk>};
}

// The raw insert puts all 10,000 records into a table of the PLU's 50 fields.
Case PluWithLookups() {
  Case c{"10000-record PLU memory with look-ups", 10000, tEcrPrgCrs3000PLU::kRecordsInBlock, PluRecordOf,
         [](sqlite3_stmt* insert, int row) {
           const int n = row + 1;
           sqlite3_bind_int64(insert, 1, n);
           sqlite3_bind_int64(insert, 2, n);
           sqlite3_bind_int64(insert, 3, 1);
           RawSqliteInsert::BindText(insert, 4, PluDescriptor(n));
           sqlite3_bind_double(insert, 5, PriceCents(n) / 100.0);
           for (int field = 6; field <= 31; ++field) sqlite3_bind_int64(insert, field, (Flags(n) >> (field % 3)) & 1);
           for (int field = 32; field <= 50; ++field) sqlite3_bind_int64(insert, field, field == 39 ? Count(n) : 0);
           sqlite3_bind_int64(insert, 43, Group(n));
           sqlite3_bind_int64(insert, 45, Code(n));
           sqlite3_bind_null(insert, 48);
         },
         Made<tEcrPrgCrs3000PLU, tEcrPrgCrs3000Lkup>};
  c.orderBy = {"Memory Number", "PluCode"};
  // The look-ups' places go as zero records, the look-ups after the PLUs: 10,100 records.
  c.sentBlocks = (c.rows + c.rows / kLookupEvery + c.perBlock - 1) / c.perBlock;
  return c;
}

Case fixture = Fixture();
Case stock = SpecialItemStock();
Case plus = PluWithLookups();

QByteArray WorkFile(const Case& c) {
  QByteArray file(4, '\0');
  file[0] = char(c.Blocks());
  for (int block = 0; block < c.Blocks(); ++block) {
    QByteArray data;
    for (int n = block * c.perBlock + 1; n <= std::min(c.rows, (block + 1) * c.perBlock); ++n) data += c.record(n);
    AddBlock(file, Framed(data, block + 1));
  }
  return file;
}

class BenchDriver : public tEcr {
public:
  explicit BenchDriver(const Case& c) : tEcr(TBlank{}) {
    Create(nullptr);
    for (auto& program : c.make(*this)) {
      programs.push_back(program.get());
      AddPrg(std::move(program));
    }
    table = programs.front();
  }
  tEcrPrg* table = nullptr;
  std::vector<tEcrPrg*> programs;
};

void RawInsert(benchmark::State& state, Case& c) {
  QTemporaryDir dir;
  BenchDriver driver(c);
  const TTableDef def = *driver.table->DescribeTable();
  for (auto _ : state) c.rawInsertRate = std::max(c.rawInsertRate, RawSqliteInsert::Run(state, dir.path(), def, c.rows, c.bind));
  state.SetItemsProcessed(state.iterations() * c.rows);
}

qint64 StoredRows(const BenchDriver& driver) {
  qint64 rows = 0;
  for (const tEcrPrg* program : driver.programs) {
    TQuery query(program->GetDataBaseName());
    query.Exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(program->LocalTableName()), {});
    rows += query.Next() ? query.Value(0).toLongLong() : 0;
  }
  return rows;
}

void Receive(benchmark::State& state, Case& c) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("table.blk"));
  BenchWorkFile::Write(path, WorkFile(c));
  BenchDriver driver(c);
  for (auto _ : state) {
    QFile file(path);
    const auto start = std::chrono::steady_clock::now();
    driver.table->ReadBlockFile(file);
    c.receiveRate = std::max(c.receiveRate, c.rows / RawSqliteInsert::SecondsSince(start));
    state.PauseTiming();
    if (StoredRows(driver) != c.rows) throw std::runtime_error("rows lost");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * c.rows);
}

// The rows of the statement, every column taken into the sum.
int SelectAll(sqlite3* db, const QByteArray& sql, qint64& sum) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &select, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  int rows = 0;
  while (sqlite3_step(select) == SQLITE_ROW) {
    ++rows;
    for (int column = 0; column < sqlite3_column_count(select); ++column) {
      if (sqlite3_column_type(select, column) == SQLITE_TEXT)
        sum += sqlite3_column_bytes(select, column) + (sqlite3_column_text(select, column) ? 1 : 0);
      else
        sum += qint64(sqlite3_column_double(select, column));
    }
  }
  sqlite3_finalize(select);
  return rows;
}

// The yardstick of the send: every row read back, every column taken, with a statement
// of the database library itself.
void PlainSelect(benchmark::State& state, Case& c) {
  BenchDriver driver(c);
  const QString dbFile = TSession::Default().Database(driver.table->GetDataBaseName()).FilePath();
  std::vector<QByteArray> sqls;
  for (size_t i = 0; i < driver.programs.size(); ++i)
    sqls.push_back(QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"%2\"")
                       .arg(driver.programs[i]->LocalTableName(), QString::fromLatin1(c.orderBy[i]))
                       .toUtf8());
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(dbFile).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open the program database");
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    int rows = 0;
    qint64 sum = 0;
    for (const QByteArray& sql : sqls) rows += SelectAll(db, sql, sum);
    c.selectRate = std::max(c.selectRate, rows / RawSqliteInsert::SecondsSince(start));
    benchmark::DoNotOptimize(sum);
    if (rows != c.rows) throw std::runtime_error("the select missed rows");
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * c.rows);
}

void Send(benchmark::State& state, Case& c) {
  QTemporaryDir dir;
  BenchDriver driver(c);
  for (auto _ : state) {
    QFile file(dir.filePath(QStringLiteral("send.blk")));
    const auto start = std::chrono::steady_clock::now();
    driver.table->WriteBlockFile(file, true);
    file.close();
    c.sendRate = std::max(c.sendRate, c.rows / RawSqliteInsert::SecondsSince(start));
    state.PauseTiming();
    if (TBlockFileReader(file).Count() != c.SentBlocks()) throw std::runtime_error("blocks lost");
    file.close();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * c.rows);
}

// The maintenance grid opened on the received fixture table, as its window shows it: the
// cells of the first page asked for, then the rows its reading cursor read.
void PrintGridFirstPage(const Case& c) {
  BenchDriver driver(c);
  TTable& table = driver.table->OpenTable();
  qint64 rowsRead = 0;
  {
    TPrgDataSource source(table);
    TPrgGridModel grid(source);
    qint64 cells = 0;
    for (int row = 0; row < std::min(kGridPage, grid.rowCount()); ++row)
      for (int column = 0; column < grid.columnCount(); ++column) cells += grid.data(grid.index(row, column)).isValid();
    benchmark::DoNotOptimize(cells);
    rowsRead = grid.RowsRead();
  }
  driver.table->CloseTable();
  std::printf("maintenance grid on the %s: first page of %d rows shown after reading %lld of %d rows\n", c.name,
              kGridPage, static_cast<long long>(rowsRead), c.rows);
}

// The PLU grid scrolled from its first row to its last, a page at a time as a window asks
// for its cells, with the "LkupPlu" column its window adds (the linked PLU's name, by its
// code): the rows its reading cursor read against the rows shown, the look-up column's
// queries, and the time.
void PrintGridScroll(const Case& c) {
  BenchDriver driver(c);
  TTable& table = driver.table->OpenTable();
  qint64 rowsRead = 0;
  qint64 queries = 0;
  int rows = 0;
  const auto start = std::chrono::steady_clock::now();
  {
    TPrgDataSource source(table);
    TPrgGridModel grid(source);
    const std::unique_ptr<TTable> names = PluLookup::SecondCursor(table);
    grid.AddLookupColumn(
        QStringLiteral("LkupPlu"), table.FieldByName(QStringLiteral("LinkPlu")).Index(),
        [&](const QVariantList& codes) {
          ++queries; // the codes of a page are never all null here: one query
          return PluLookup::Descriptors(*names, codes);
        },
        *names);
    qint64 cells = 0;
    for (int top = 0;; top += kGridPage) {
      // As a view does: more rows are fetched when the page reaches the end of those known.
      while (top + kGridPage > grid.rowCount() && grid.canFetchMore(QModelIndex())) grid.fetchMore(QModelIndex());
      rows = grid.rowCount();
      if (top >= rows) break;
      for (int row = top; row < std::min(top + kGridPage, rows); ++row)
        for (int column = 0; column < grid.columnCount(); ++column) cells += grid.data(grid.index(row, column)).isValid();
    }
    benchmark::DoNotOptimize(cells);
    rowsRead = grid.RowsRead();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  driver.table->CloseTable();
  std::printf("maintenance grid on the %s: scrolled top to bottom over %d rows in pages of %d, reading %lld rows, "
              "%lld look-up queries (%.0f ms)\n",
              c.name, rows, kGridPage, static_cast<long long>(rowsRead), static_cast<long long>(queries), ms);
}

void Register(Case& c) {
  // The send and the select read what the receives stored, so they run after them.
  const std::string name = c.name;
  benchmark::RegisterBenchmark((name + "/RawInsert").c_str(), RawInsert, std::ref(c))->Iterations(10)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((name + "/Receive").c_str(), Receive, std::ref(c))->Iterations(10)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((name + "/PlainSelect").c_str(), PlainSelect, std::ref(c))->Iterations(10)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((name + "/Send").c_str(), Send, std::ref(c))->Iterations(10)->Unit(benchmark::kMillisecond);
}

void PrintRatio(const Case& c, const char* what, const char* yardstick, double yardstickRate, const char* generic, double genericRate) {
  if (yardstickRate <= 0 || genericRate <= 0) return;
  std::printf("%s of the %s: %s %.0f rows/s, %s %.0f rows/s, ratio %.2f (target >= %.1f)\n", what, c.name, yardstick,
              yardstickRate, generic, genericRate, genericRate / yardstickRate, kTarget);
}

void PrintRatios(const Case& c) {
  PrintRatio(c, "receive and save", "raw prepared inserts", c.rawInsertRate, "generic receive", c.receiveRate);
  PrintRatio(c, "send encoding", "plain select", c.selectRate, "generic send", c.sendRate);
}
} // namespace

int main(int argc, char** argv) {
  const BenchHome home;
  QCoreApplication app(argc, argv);
  Register(fixture);
  Register(stock);
  Register(plus);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatios(fixture);
  PrintRatios(stock);
  PrintRatios(plus);
  if (fixture.receiveRate > 0) PrintGridFirstPage(fixture);
  if (plus.receiveRate > 0) PrintGridScroll(plus);
  TSession::Default().CloseAll();
  return 0;
}
