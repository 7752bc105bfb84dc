#pragma once
// The help window: the guide's contents, index and search on the left, the page on the right.
// One window serves the program; asked again, it shows the new page.
#include <QWidget>

class HelpGuide;
class THelpBrowser;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;
struct HelpRequest;

class THelpViewer : public QWidget {
  Q_OBJECT
public:
  THelpViewer(const HelpGuide& guide, QWidget* parent);
  // Shows the help window with the page that answers the request. A window asked from a
  // modal dialog belongs to the dialog, so that it can be read and used beside it.
  static THelpViewer& Open(const HelpRequest& request);

  void Show(const HelpRequest& request);
  void ShowPage(const QString& name);
  THelpBrowser& Browser() const { return *browser_; }
  QTabWidget& Tabs() const { return *tabs_; }

private:
  QWidget* BuildContents();
  QWidget* BuildIndex();
  QWidget* BuildSearch();
  QWidget* BuildButtons();
  void FilterIndex(const QString& text);
  void Search();

  const HelpGuide& guide_;
  THelpBrowser* browser_;
  QTabWidget* tabs_;
  QTreeWidget* contents_ = nullptr;
  QLineEdit* indexEdit_ = nullptr;
  QListWidget* index_ = nullptr;
  QLineEdit* searchEdit_ = nullptr;
  QListWidget* results_ = nullptr;
};
