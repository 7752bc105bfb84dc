#pragma once
// The base of every window in which a program table is edited. A window is made by
// CreateMnt from the class name a program gives (its maintenance, detail or listing form),
// over the program's own table and the one data source the windows of that table share.
// The base binds the controls, gives a new row the defaults of its field types, and has
// the OK, Cancel and Print actions.
//
// OK accepts the record (AcceptRecord: the window's checks and the store of its controls;
// false refuses and the window stays), posts a row that is being edited or inserted, and
// closes. A date or time still being typed is taken first, however OK was pressed; one
// that is no date or time is refused with its reason and the window stays. Cancel drops
// the row's changes and closes. Closing by the window's close box neither posts nor
// cancels. Every activation puts the table into edit mode; on an empty table that starts a
// new row.
#include <QDialog>
#include <QPointer>
#include <functional>

class QAction;
class TFieldBinder;
class TPrgDataSource;
class TTable;
class tEcrPrg;

class TFrmEcrPrgMnt : public QDialog {
  Q_OBJECT
public:
  using Factory = std::function<TFrmEcrPrgMnt*(QWidget* owner)>;

  // The window classes, by the names the programs give.
  static void RegisterClass(const QString& name, Factory factory);
  static bool HasClass(const QString& name);
  static QStringList ClassNames();
  // A new window of the class (nullptr for a class no one registered), bound to the
  // source; with a program its caption is the program's name.
  static TFrmEcrPrgMnt* CreateMnt(const QString& formClass, QWidget* owner, tEcrPrg* program, TPrgDataSource& source);
  ~TFrmEcrPrgMnt() override;

  TPrgDataSource* dtsToUse = nullptr;
  TTable* tblToUse = nullptr;
  tEcrPrg* EcrPrg = nullptr;
  TFieldBinder& Binder() const { return *binder_; }

  // The area above the window's own buttons in which a form's controls stand.
  QWidget* Client() const { return client_; }

  virtual void FormActivate();
  // Checks and stores the record's controls; false refuses the record.
  virtual bool AcceptRecord();
  virtual void btnOKClick();
  void btnCancelClick();
  void btnPrintClick();

  // How the window is printed (as an image, scaled to the page); tests replace it.
  static std::function<void(QWidget&)>& PrintImage();

protected:
  explicit TFrmEcrPrgMnt(QWidget* owner);
  // After the source is set: the window binds its controls.
  virtual void Bind() {}
  // Adds an invisible menu entry with a shortcut that runs the action.
  QAction* AddShortcut(const char* name, const char* keys, std::function<void()> action);
  // Writes the table to its export file (a row being edited is posted first) and says where.
  void ExportTableText();
  // Posts a row being edited, reads the table back from its export file in place of its
  // rows, and opens it again whatever the import did.
  void ImportTableText();
  // Runs a user's command; its error is shown and the window goes on.
  void Guarded(const std::function<void()>& command);
  // Ends the typing of a date or time under way in the window before the record is taken:
  // false, with the refusal said, when the text typed is no date or time.
  bool TypingTaken();

  bool event(QEvent* e) override;

private:
  void Attach(tEcrPrg* program, TPrgDataSource& source);

  QWidget* client_;
  TFieldBinder* binder_ = nullptr;
};
