// Receives a program table of 10,000 rows (100 blocks of 100 records of 40 bytes: a text,
// two money fields, two counts, three flags and a plain byte) through the program base's
// generic path, as a received program is saved: the work file read, every record decoded
// by its record layout into a staging copy, and the local table replaced in one
// transaction. The same rows are also inserted raw with prepared statements of the
// database library into a table of the same structure. Then sends the table (every row
// encoded into a block file) against a plain select of the same rows that reads every
// column. Prints both pairs of rates and their ratios.
#include "BenchHome.h"
#include "BenchWorkFile.h"
#include "RawSqliteInsert.h"
#include "tBenchTablePrg.h"

#include "model/TBlockFileReader.h"
#include "model/tEcr.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace {
using namespace BenchWorkFile;

constexpr int kRecords = 10000;
constexpr int kBlocks = kRecords / tBenchTablePrg::kPerBlock;
constexpr double kTarget = 0.3;
double rawInsertRate = 0;
double receiveRate = 0;
double selectRate = 0;
double sendRate = 0;

// The values of row n (from 1), as the register sends them and as they are stored.
QByteArray Descriptor(int n) { return QByteArray("ITEM ").append(QByteArray::number(n).rightJustified(5, '0')).leftJustified(20, ' '); }
qint64 PriceCents(int n) { return n * 7 % 100000; }
int Count(int n) { return n % 1000; }
qint64 CostCents(int n) { return n * 3 % 100000; }
int Code(int n) { return 100000 + n; }
int Flags(int n) { return (n % 2) | (n % 3 == 0 ? 2 : 0) | (n % 5 == 0 ? 4 : 0); }
int Group(int n) { return n % 20; }

QByteArray Record(int n) {
  return Descriptor(n) + Bcd(PriceCents(n), 4) + Bcd(Count(n), 3, false) + Bcd(CostCents(n), 4) + Bcd(Code(n), 3, false) +
         char(Flags(n)) + char(Group(n)) + QByteArray(4, '\0');
}

QByteArray WorkFile() {
  QByteArray file(4, '\0');
  file[0] = char(kBlocks);
  for (int block = 0; block < kBlocks; ++block) {
    QByteArray data;
    for (int i = 1; i <= tBenchTablePrg::kPerBlock; ++i) data += Record(block * tBenchTablePrg::kPerBlock + i);
    AddBlock(file, Framed(data, block + 1));
  }
  return file;
}

class BenchDriver : public tEcr {
public:
  BenchDriver() : tEcr(TBlank{}) {
    Create(nullptr);
    auto program = tEcrFnct::New<tBenchTablePrg>(this);
    table = program.get();
    AddPrg(std::move(program));
  }
  tBenchTablePrg* table = nullptr;
};

void BindRow(sqlite3_stmt* insert, int row) {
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
}

void RawInsert(benchmark::State& state) {
  QTemporaryDir dir;
  BenchDriver driver;
  const TTableDef def = *driver.table->DescribeTable();
  for (auto _ : state) rawInsertRate = std::max(rawInsertRate, RawSqliteInsert::Run(state, dir.path(), def, kRecords, BindRow));
  state.SetItemsProcessed(state.iterations() * kRecords);
}

qint64 StoredRows(const tBenchTablePrg& program) {
  TQuery query(program.GetDataBaseName());
  query.Exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"Descriptor\" LIKE 'ITEM %'").arg(program.LocalTableName()), {});
  return query.Next() ? query.Value(0).toLongLong() : 0;
}

void Receive(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("table.blk"));
  BenchWorkFile::Write(path, WorkFile());
  BenchDriver driver;
  for (auto _ : state) {
    QFile file(path);
    const auto start = std::chrono::steady_clock::now();
    driver.table->ReadBlockFile(file);
    receiveRate = std::max(receiveRate, kRecords / RawSqliteInsert::SecondsSince(start));
    state.PauseTiming();
    if (StoredRows(*driver.table) != kRecords) throw std::runtime_error("rows lost");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// The yardstick of the send: every row read back, every column taken, with a statement
// of the database library itself.
void PlainSelect(benchmark::State& state) {
  BenchDriver driver;
  const QString dbFile = TSession::Default().Database(driver.table->GetDataBaseName()).FilePath();
  const QByteArray sql =
      QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"Number\"").arg(driver.table->LocalTableName()).toUtf8();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(dbFile).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open the program database");
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &select, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    int rows = 0;
    qint64 sum = 0;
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
    selectRate = std::max(selectRate, rows / RawSqliteInsert::SecondsSince(start));
    benchmark::DoNotOptimize(sum);
    if (rows != kRecords) throw std::runtime_error("the select missed rows");
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void Send(benchmark::State& state) {
  QTemporaryDir dir;
  BenchDriver driver;
  for (auto _ : state) {
    QFile file(dir.filePath(QStringLiteral("send.blk")));
    const auto start = std::chrono::steady_clock::now();
    driver.table->WriteBlockFile(file, true);
    file.close();
    sendRate = std::max(sendRate, kRecords / RawSqliteInsert::SecondsSince(start));
    state.PauseTiming();
    if (TBlockFileReader(file).Count() != kBlocks) throw std::runtime_error("blocks lost");
    file.close();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void PrintRatio(const char* what, const char* yardstick, double yardstickRate, const char* generic, double genericRate) {
  if (yardstickRate <= 0 || genericRate <= 0) return;
  std::printf("%s of a %d-row program table: %s %.0f rows/s, %s %.0f rows/s, ratio %.2f (target >= %.1f)\n", what,
              kRecords, yardstick, yardstickRate, generic, genericRate, genericRate / yardstickRate, kTarget);
}
} // namespace

// The send and the select read what the receives stored, so they run after them.
BENCHMARK(RawInsert)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Receive)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSelect)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Send)->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  const BenchHome home;
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatio("receive and save", "raw prepared inserts", rawInsertRate, "generic receive", receiveRate);
  PrintRatio("send encoding", "plain select", selectRate, "generic send", sendRate);
  TSession::Default().CloseAll();
  return 0;
}
