#pragma once
// "Modem Setup": the configured modems, by name and device. "Add" configures a new modem,
// "Properties" (or a double click) edits the selected one's settings through the telephony
// device, "Remove" drops it after a question that names the machines using it.
#include <QDialog>

class QTreeWidget;
class QPushButton;

class TfmModemSetup : public QDialog {
  Q_OBJECT
public:
  explicit TfmModemSetup(QWidget* parent = nullptr);

  // The modem selected in the list; empty when none is.
  QString Selected() const;

private:
  void Fill(const QString& select);
  void Add();
  void Properties();
  void Remove();
  void SelectionChanged();

  QTreeWidget* modems_;
  QPushButton* properties_;
  QPushButton* remove_;
};
