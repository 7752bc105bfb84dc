#pragma once
// The base of one report that a register can be polled for. A report object turns the
// blocks of a polled report (a block file) into one new row of the table of stored polls,
// AllPolls, and rows of its own table keyed by "Poll Id"; afterwards it exports and prints
// the poll when asked to, and later it presents any stored poll through its report form.
//
// A poll save is all or nothing and never interleaves with another: the whole work file
// is decoded first into a staging copy (events are processed between blocks), then the
// AllPolls rows and the report rows are written in one short transaction behind one
// process-wide lock. A report that continues in further sections (AfterReadBlockFile with
// ReadChained) is saved with them as one unit, its rows getting consecutive "Poll Id"
// values in chain order. A failed save leaves AllPolls and every report table as they
// were, sets PollId to 0, and neither exports nor prints.
//
// Forms are reached through the form registry under the class's form names: the report
// form (ReportFormClass, a RptPresentRequest) and the options form (GetOptsFormClass, a
// RptOptsRequest); see EcrForms.h.
//
// A save made while KeptLater is set belongs to a read that may still take it back: it is
// stored marked as not yet kept (see UnkeptPolls), and its automatic export and print wait.
// The reader then keeps it (KeepLastPoll), exports and prints it (ExportLastPoll) or removes it
// (DeleteLastPoll); a save left marked is removed at the next start of a program.
#include "model/tEcrFnct.h"
#include "platform/engine/TableDef.h"
#include "platform/engine/TblScnRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>

class QFile;
class TPollSave;
namespace PendingClears {
class TPending;
}

class EcrLayout;

class tEcrRpt : public tEcrFnct {
  TB_OBJECT(tEcrRpt)

public:
  explicit tEcrRpt(TBlank);
  ~tEcrRpt() override;
  // Clears the export and print settings, then SetSQLGroupList, SetSQLSumFieldsList and
  // SetSQLFieldsList, in this order.
  void Create(TObject* owner) override;

  // Columns for the consolidation queries; none in the base.
  QStringList SQLGroupList;
  QStringList SQLFieldsList;
  QStringList SQLSumFieldsList;
  // "Poll Id" of the AllPolls row of the last poll saved (0 when none, or it failed).
  qint32 PollId = 0;
  TDateTime LastRead;
  bool AutoReport = false;
  bool AutoExport = false;
  bool AppendExport = false;
  QString ExportFile;
  // The next saves are held until their reader keeps them (see the top of this file).
  bool KeptLater = false;

  // Appends the poll's row to AllPolls (during a save, to the save's staging copy): the
  // class names, RptName, "Poll Date" now and the machine's identity; sets PollId. The
  // row stays the current row of PollsTable().
  virtual void AddPoll();
  virtual int GetRptCode() const;              // 0
  virtual QString GetRptName() const;          // "Undefined"
  virtual QString GetOptsFormClass() const;    // kNoOptionsForm
  virtual QString ReportFormClass() const;     // none ("")
  virtual void DefineTable(TTable& table);
  // The record layout of a decoder written as data (see EcrLayout), or nullptr; and the
  // variant of it this class's records use.
  virtual const EcrLayout* RecordLayout() const; // nullptr
  virtual int LayoutVariant() const;             // 0
  // The scale a money field of the report table holds its values at: the value times the
  // scale is a whole number (100, cents, unless the record layout gives the field another).
  // A consolidation sums the field exactly at this scale.
  virtual int MoneyScale(const QString& fieldName) const;
  // The number fields of the report table that are no quantities: a number that names a
  // thing (the PLU a special item stands for) or a rate (a group's percent). A
  // consolidation does not sum them: it takes each as it stands where the polls agree and
  // names it where they differ. None in the base.
  virtual QStringList UnsummedFields() const;
  virtual void SetSQLGroupList();
  virtual void SetSQLFieldsList();
  virtual void SetSQLSumFieldsList();
  // The report table's structure as declared to the table-definition library; none in
  // the base. "Poll Id" is its first field.
  virtual std::optional<TTableDef> DescribeTable() const;
  // The table check of the report table; a problem is shown, not raised.
  virtual void CheckTables(const TDefValues& arguments);
  // Removes what the last save of this object wrote (its AllPolls rows and report rows,
  // the whole chain), when that save succeeded; nothing otherwise.
  virtual void DeleteLastPoll();
  // The last save is kept: no longer marked, so a later start leaves it. Nothing when it
  // was not held.
  void KeepLastPoll();
  // The last saves of the reports of one read are kept together, in one transaction: a
  // program stopped meanwhile leaves either all of them marked or none. A keep that fails
  // raises and leaves every one of them held. The keep of a read whose clear goes out next
  // records the clear as pending in the same transaction (see PendingClears), and so does
  // withKeep write what the read's job keeps of it (its success), and check what the keep
  // must hold before the clear: what withKeep raises undoes the whole keep. Nothing when
  // there is nothing to keep; whether there was.
  static bool KeepLastPolls(std::span<tEcrRpt* const> rpts, PendingClears::TPending* clear = nullptr,
                            const std::function<void()>& withKeep = {});
  // Keeps the last save, then writes the automatic exports and the automatic print it
  // waits with (each once).
  void ExportLastPoll();
  // The "Poll Id" values the last save of this object stored, the whole chain's, as first
  // and last; {0, -1} when it stored nothing, failed, or was removed again.
  std::pair<qint32, qint32> LastSavedPollIds() const { return {lastSaved_.first, lastSaved_.last}; }
  // Decodes one block of the work file (numbered BlkCount) into the table. Nothing in the base.
  virtual void DecodeBlock(TTable& table, const TEcrBlock& buffer);
  // Saves a polled report from a work file (see the top of this file).
  virtual void ReadBlockFile(QFile& file);
  // Hands the same file to the next section of a chained report. Nothing in the base.
  virtual void AfterReadBlockFile(QFile& file);
  // A new report of the class, owned by this report's driver, for a sub-report read after
  // this one. A report that keeps its blocks undecoded makes sub-reports that do the same.
  virtual std::unique_ptr<tEcrRpt> NewSubRpt(const TClass& cls) const;
  // Makes the section that goes on from this one's read export after it into the same
  // file, appending; the automatic print is not passed on.
  void PassExportTo(tEcrRpt& next) const;
  // Shows (print false) or prints (print true) one stored poll in the report form.
  virtual void Present(bool print, qint32 pollId);
  virtual void ExportReport(const QString& text);

  // The options form, when the report has one; true when it closed with OK.
  bool MntRptOpts();
  // Opens the report's own table into the cursor: made ready (PrepareTable), then opened.
  // A table that cannot be opened is left closed: a damaged one is reported as corrupted,
  // any other failure (a full disk, a lock) with its own message.
  void OpenTable(TTable& table);
  // Makes the report's own table ready without a cursor on it: checked, its structure
  // read, its backup copy brought up to date (the first time in a run with the wait
  // window on the screen). Answers the structure, or nothing (after the corrupted-table
  // message) when the engine finds the table damaged. A table the check could not make, or
  // one the engine could not read for another reason, raises that error (a full disk, a
  // lock): nothing is called damaged for it. A save needs no more.
  std::optional<TTableDef> PrepareTable();
  // The AllPolls cursor that AddPoll wrote to: the staging copy's during a save, else the
  // application-wide one.
  TTable& PollsTable();

  // The wait window's text while a table is opened for the first time in a run.
  static constexpr const char* kOpeningTable = "Opening New Table... Please Wait";
  // The table of stored polls, shared by the whole program; the first call opens it, with
  // the wait window on the screen.
  static void OpenAllPolls();
  static void DefineAllPolls(TTable& table);
  static TTableDef AllPollsDef();
  static void CheckAllPolls(const TDefValues& arguments);

protected:
  // For AfterReadBlockFile: decodes the same file into the next section as part of this
  // save. The section's rows follow this report's in "Poll Id" order.
  void ReadChained(tEcrRpt& next, QFile& file);

private:
  void DecodeInto(TPollSave& save, QFile& file);
  void AfterSaved(TPollSave& save, bool unkept);
  bool IsFinancialHead() const;
  bool IsFinancialSection() const;

  TPollSave* joined_ = nullptr; // the save this report takes part in while it decodes
  bool decoding_ = false;
  // What the last save wrote: poll ids first .. last of AllPolls and these tables; the
  // exports it waits with, and whether it is still marked as not kept.
  struct SavedExport {
    QString tableName;
    qint32 pollId = 0;
    QString file;
  };
  struct SavedPoll {
    QStringList tables;
    qint32 first = 0;
    qint32 last = -1;
    QList<SavedExport> exports;
    qint32 printPollId = 0; // the poll its automatic print waits for; 0 when none
    bool unkept = false;
  };
  SavedPoll lastSaved_;
};
