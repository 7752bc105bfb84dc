/*
 * Sets up the world each query test runs in: the constructor calls StandIns::RegisterAll, starts
 * with the machine file closed and catches Qt warnings and worse into one shared list until the
 * destructor puts the old handler back. The helpers add machines and PLU rows, and they store
 * polls by feeding framed blocks to a report's ReadBlockFile and returning the PollId that report
 * then holds. Lines reads an answer file back as CP1252 text and checks its CR LF line ends.
 */
#include "QueryFixture.h"

#include "Crs3000StandIns.h"
#include "TestSupport.h"
#include "crs3000/Crs3000RomClasses.h"
#include "platform/engine/TTable.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/sys/Cp1252.h"

#include <QFile>

using TestSupport::Hex;

QueryFixture::QueryFixture() {
  StandIns::RegisterAll();
  // Also called in the destructor, so each test both starts and ends with the machine file closed.
  CloseMachineFile();
  Logged().clear();
  // The lambda captures nothing because qInstallMessageHandler takes a plain function pointer, so
  // the list has to be the static behind Logged(). The previous handler is not called, so caught
  // messages are not printed.
  previousHandler_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type >= QtWarningMsg) Logged().append(text);
  });
}

QueryFixture::~QueryFixture() {
  qInstallMessageHandler(previousHandler_);
  CloseMachineFile();
}

QStringList& QueryFixture::Logged() {
  // There is one list for the whole process, and each fixture's constructor empties it.
  static QStringList logged;
  return logged;
}

void QueryFixture::AddCrsMachine(const QString& id) {
  tMachine machine;
  machine.MachineId = id;
  machine.StoreNumber = 7;
  machine.MachineNumber = 2;
  machine.SetEcr(tEcr::New(tEcrCrs3000V0302::StaticClass()));
  AddMachine(machine);
}

namespace {
// Both Save...Poll helpers put this same header before their data block, which they frame with 2
// where this one uses 1.
QByteArray PollHeader() { return Framed(Hex("00 58 01 03 04 26 00 0C 12 34 07 42") + QByteArray(24, '\0'), 1); }
} // namespace

qint32 QueryFixture::SavePluPoll(const QString& machineId) {
  const std::unique_ptr<tMachine> machine = FindMachine(machineId);
  tEcrRpt* report = machine->Ecr()->FindRptByClass(QStringLiteral("tEcrRptCrs3000PLU"));
  EXPECT_NE(report, nullptr);
  // Two 39-byte records: 12.50 of 5, 3.00 of 1, the rest zero.
  const QByteArray record = Hex("00 00 00 01 25 0C  00 00 00 00 5C") + QByteArray(39 - 11, '\0');
  const QByteArray second = Hex("00 00 00 00 30 0C  00 00 00 00 1C") + QByteArray(39 - 11, '\0');
  QFile file(WorkFile(QStringLiteral("plu.blk"), {PollHeader(), Framed(record + second, 2)}));
  report->ReadBlockFile(file);
  // This is read after ReadBlockFile has run, so it is the id that reading gave the poll; tests
  // pass it as the poll argument.
  return report->PollId;
}

qint32 QueryFixture::SaveFinancialPoll(const QString& machineId) {
  const std::unique_ptr<tMachine> machine = FindMachine(machineId);
  tEcrRpt* head = machine->Ecr()->FindRptByClass(QStringLiteral("tEcrRptCrs3000Financial"));
  EXPECT_NE(head, nullptr);
  const QByteArray header = PollHeader();
  // The first totaliser of the sales section: -12.34, counted 56 times; the first of the
  // receipts section (at 409): 123.45.
  QByteArray record = Hex("00 00 00 01 23 4D  00 00 00 05 6C") + QByteArray(1296 - 11, '\0');
  // Replacing 6 bytes with 6 bytes keeps the record at its 1296 bytes.
  record.replace(409, 6, Hex("00 00 00 12 34 5C"));
  QFile file(WorkFile(QStringLiteral("fncl.blk"), {header, Framed(record, 2)}));
  head->ReadBlockFile(file);
  return head->PollId;
}

void QueryFixture::AddPlus(const QString& machineId, const QList<std::tuple<int, QString, double>>& rows) {
  const std::unique_ptr<tMachine> machine = FindMachine(machineId);
  TTable& table = machine->Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"))->OpenTable();
  // Each tuple becomes one row, appended and then posted; the code goes through SetAsFloat like
  // the price.
  for (const auto& [code, name, price] : rows) {
    table.Append();
    table.FieldByName(QStringLiteral("PluCode")).SetAsFloat(code);
    table.FieldByName(QStringLiteral("Descriptor")).SetAsString(name);
    table.FieldByName(QStringLiteral("PriceHalo")).SetAsFloat(price);
    table.Post();
  }
}

QStringList QueryFixture::Lines(const QString& path) {
  const QByteArray bytes = TestSupport::ReadFile(path);
  // An empty file is an answer of no lines, not one empty line, and it skips the CR LF check.
  if (bytes.isEmpty()) return {};
  EXPECT_TRUE(bytes.endsWith("\r\n")) << "the last line of " << path.toStdString() << " has no CR LF";
  // For example, "1\r\n42\tSoup\r\n" splits into "1", "42\tSoup" and a final empty part, which
  // removeLast drops.
  QStringList lines = Cp1252::Decode(bytes).split(QStringLiteral("\r\n"));
  lines.removeLast();
  // A lone LF survives the split on CR LF, so it shows up inside a line.
  for (const QString& line : lines) EXPECT_FALSE(line.contains(QLatin1Char('\n'))) << "a bare LF in " << path.toStdString();
  return lines;
}
